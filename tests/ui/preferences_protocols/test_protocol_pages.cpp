/*
 * Checks that registering the protocol pages puts no builder under PreferencesTab::General, so
 * that tab stays free.
 */
#include <gtest/gtest.h>

#include "ui/preferences/preferences_page.h"
#include "ui/preferences_protocols/protocol_pages.h"

namespace tvx::ui {
namespace {

TEST(ProtocolPrefs, RegistersWithoutTakingTheGeneralTab) {
  register_protocol_pages();
  EXPECT_EQ(preferences_pages().builders().count(PreferencesTab::General), 0u);
}

}  // namespace
}  // namespace tvx::ui
