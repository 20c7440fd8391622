// The protocol tabs inside a real preferences window, offscreen, over real settings in
// the test's data folder, with a fixed list of the machine's interfaces.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "platform/secret_store_linux.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/preferences_protocols/device_pages.h"
#include "ui/preferences_protocols/osc_preferences_page.h"
#include "ui/preferences_protocols/protocol_pages.h"

namespace tvx::ui {

// Opens a dialog holding the registered tabs, General excepted. The page accessors dereference the
// dialog, so open() comes first.
class ProtocolPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lister is set outside the fixture object, so TearDown resets it to keep these addresses
    // out of later tests.
    set_interface_lister([] { return std::vector<std::string>{"192.168.1.20", "10.0.0.5"}; });
    register_protocol_pages();
    // Copies the shared builders into the fixture's own registry, so the dialog is built from this
    // selection and the shared one stays unchanged.
    for (const auto& [tab, builder] : preferences_pages().builders()) {
      if (tab != PreferencesTab::General) pages.add(tab, builder);
    }
  }
  void TearDown() override {
    // Deletes the dialog while the settings, prompts and pages it refers to still exist; the next
    // line then runs deletions left pending by deleteLater().
    if (dialog) delete dialog.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    set_interface_lister({});
  }

  // The links are copied into the services here, so a test fills them in before calling this.
  SettingsDialog& open() {
    PreferencesServices services(prompts, settings);
    services.pages = &pages;
    services.links = links;
    // A fixed area makes the window's layout independent of the machine's real screen.
    services.screen = [] { return std::optional<QRect>(QRect(0, 0, 1920, 1040)); };
    dialog = new SettingsDialog(std::move(services));
    return *dialog;
  }
  // A cast to a reference throws std::bad_cast when the tab holds another page type, so a wrong
  // registration fails the test at once.
  OscPreferencesPage& osc() const { return dynamic_cast<OscPreferencesPage&>(*dialog->page(PreferencesTab::Osc)); }
  PjlinkPage& pjlink() const { return dynamic_cast<PjlinkPage&>(*dialog->page(PreferencesTab::PJLink)); }
  SlotPage& slot_page(PreferencesTab tab) const { return dynamic_cast<SlotPage&>(*dialog->page(tab)); }
  // The OSC tab keeps its table under patches() and is not reached as a SlotPage, hence the
  // separate case.
  SlotTable& table(PreferencesTab tab) const {
    return tab == PreferencesTab::Osc ? osc().patches() : slot_page(tab).table();
  }

  testing::TempFolder dir{"tvx-protocols"};
  std::shared_ptr<SecretStore> secrets = platform::make_secret_store(dir.path(), {.use_keyring = false});
  Settings settings{SettingsPaths::for_data_dir(dir.path()), secrets};
  test::ScriptedPrompts prompts;
  PreferencesPages pages;
  SettingsDialogLinks links;
  QPointer<SettingsDialog> dialog;
};

}  // namespace tvx::ui

namespace tvx::ui {
// The suites of the tabs, all over the same window.
class ProtocolPrefs : public ProtocolPrefsTest {};
class SlotTables : public ProtocolPrefsTest {};
class OscPrefs : public ProtocolPrefsTest {};
class PjlinkPrefs : public ProtocolPrefsTest {};
}  // namespace tvx::ui
