#include "ui/remote_routing/routing_pjlink_tab.h"

#include <QLabel>
#include <QVBoxLayout>

#include "i18n/i18n.h"

namespace tvx::ui {

RoutingPjlinkTab::RoutingPjlinkTab(RoutingTabContext context, QWidget* parent) : RoutingTab(std::move(context), parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addWidget(intro_label(i18n::tr("Vidéoprojecteurs PJLink patchés sur la machine hôte. Les modifications sont envoyées à "
      "l'hôte et s'appliquent pour tout le monde.")));
  layout->addStretch(1);
}

void RoutingPjlinkTab::load(const RoutingChanges&) {}

void RoutingPjlinkTab::set_editable(bool) {}

}  // namespace tvx::ui
