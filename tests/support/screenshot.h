// Screenshots kept as test artefacts, for a reviewer to look at: saved under
// $TVX_UI_ARTEFACTS_DIR when the run gives one, else not at all.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

namespace tvx::testing {

inline void keep_screenshot(const char* name, const QImage& shot) {
  const char* artefacts = std::getenv("TVX_UI_ARTEFACTS_DIR");
  if (!artefacts) return;
  std::filesystem::create_directories(artefacts);
  const QString path = QString::fromUtf8(artefacts) + "/" + name;
  EXPECT_TRUE(shot.save(path, "PNG"));
  std::cout << "screenshot: " << path.toStdString() << '\n';
}

}  // namespace tvx::testing
