// The screens a collaboration host lists, read by the program's own provider on the
// test script's two-monitor X server: one entry per monitor, in Qt's order, each with
// its name and size. Skipped on any other platform.
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/machine_inventory.h"
#include "audio/backends/backend_offline.h"
#include "cowork/inventory.h"

namespace tvx {
namespace {

TEST(XvfbCoworkInventory, ScreensAreTheMonitorsInQtsOrderWithTheirSizes) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (QGuiApplication::platformName() != QStringLiteral("xcb") || screens.size() < 2) {
    GTEST_SKIP() << "runs under the two-monitor X server that the test script starts";
  }
  Json listed;
  {
    MachineInventory inventory(std::make_shared<OfflineAudioBackend>());
    listed = enumerate_screens();
    EXPECT_EQ(cached_audio_devices().size(), 1u);  // the given back-end's one device
  }
  EXPECT_EQ(enumerate_screens(), Json::array());  // uninstalled with the inventory
  EXPECT_EQ(cached_audio_devices(), Json::array());

  ASSERT_EQ(listed.size(), static_cast<std::size_t>(screens.size()));
  for (qsizetype i = 0; i < screens.size(); ++i) {
    const Json& entry = listed[static_cast<std::size_t>(i)];
    EXPECT_EQ(entry.size(), 4u);
    EXPECT_EQ(entry.value("index", -1), i);
    EXPECT_EQ(entry.value("name", ""), screens.at(i)->name().toStdString());
    EXPECT_EQ(entry.value("w", 0), screens.at(i)->geometry().width());
    EXPECT_EQ(entry.value("h", 0), screens.at(i)->geometry().height());
  }
  // The test script's monitors: 1920 x 1080 and 1280 x 720, side by side.
  std::vector<std::pair<int, int>> sizes;
  for (const Json& entry : listed) sizes.emplace_back(entry.value("w", 0), entry.value("h", 0));
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{1280, 720}, {1920, 1080}}));
}

}  // namespace
}  // namespace tvx
