// Small cue lists for the cue table tests: real cues, a real table, offscreen.
#pragma once

#include <memory>
#include <string>

#include <QColor>
#include <QTableWidgetItem>
#include <gtest/gtest.h>

#include "core/models/cue.h"
#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui::testing {

template <class T = Cue>
std::shared_ptr<T> make_cue(CueType type, const std::string& name = "", const std::string& number = "") {
  auto cue = std::dynamic_pointer_cast<T>(create_cue(type));
  EXPECT_TRUE(cue) << "kind class";
  cue->name = name;
  cue->number = number;
  return cue;
}

inline std::shared_ptr<GroupCue> make_group(const std::string& name, std::initializer_list<CuePtr> children,
                                            GroupMode mode = GroupMode::PLAYLIST) {
  auto group = make_cue<GroupCue>(CueType::GROUP, name);
  group->mode = mode;
  group->children.assign(children);
  return group;
}

inline QColor palette_colour(std::string_view key, int alpha) {
  QColor colour(QString::fromUtf8(c(key).data(), static_cast<qsizetype>(c(key).size())));
  colour.setAlpha(alpha);
  return colour;
}

class CueTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_theme("dark");
    list = std::make_shared<CueList>();
  }
  void TearDown() override { set_theme("dark"); }

  CueListWidget& table() {
    if (!table_) table_ = std::make_unique<CueListWidget>(list);
    return *table_;
  }
  void add(CuePtr cue) {
    const std::string number = cue->number;
    list->add_cue(cue);
    if (!number.empty()) cue->number = number;
  }
  QString text(int row, int col) {
    QTableWidgetItem* item = table().item(row, col);
    return item ? item->text() : QStringLiteral("<none>");
  }
  QColor background(int row, int col) { return table().item(row, col)->background().color(); }
  Qt::BrushStyle background_style(int row, int col) { return table().item(row, col)->background().style(); }

  std::shared_ptr<CueList> list;
  std::unique_ptr<CueListWidget> table_;
};

}  // namespace tvx::ui::testing
