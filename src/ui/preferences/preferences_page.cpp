#include "ui/preferences/preferences_page.h"

#include "ui/preferences/general_page.h"

namespace tvx::ui {

PreferencesPages& preferences_pages() {
  static PreferencesPages pages;
  return pages;
}

void register_preferences_pages() {
  preferences_pages().add(PreferencesTab::General, [](PreferencesContext& context) {
    return std::make_unique<GeneralPage>(context);
  });
}

}  // namespace tvx::ui
