/*
 * Checks three helpers the inspector pages share: combo selection that keeps unknown values,
 * handlers bound to both a cue and a page, and a nestable updating flag. Each test stands alone
 * and uses bare widgets, without a panel or session.
 */
#include "ui/inspector/page_kit.h"

#include <memory>

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

namespace tvx::ui {
namespace {

TEST(PageKit, AStoredValueTheListDoesNotOfferIsKeptAsAnExtraItem) {
  QComboBox box;
  box.addItem("Linéaire", "linear");
  box.addItem("Exponentielle", "exp");
  struct Case {
    const char* value;
    int count;  // items after the call
    bool extra;
  };
  // An unknown value comes in as one extra item; the next call takes it out again.
  for (const Case& c : {Case{"exp", 2, false}, Case{"cubic", 3, true}, Case{"scurve", 3, true},
                        Case{"linear", 2, false}}) {
    SCOPED_TRACE(c.value);
    select_keeping_value(&box, QString(c.value));
    EXPECT_EQ(box.count(), c.count);
    EXPECT_EQ(box.currentData().toString(), c.value);
    EXPECT_EQ(box.itemData(box.currentIndex(), KEPT_VALUE_ROLE).toBool(), c.extra);
  }
  // The last call already removed "cubic", so the plain lookup fails and leaves the selection
  // alone.
  EXPECT_FALSE(select_by_data(&box, QString("cubic")));
  EXPECT_EQ(box.currentData().toString(), "linear");
}

TEST(PageKit, AHandlerKeepsItsCueAndGoesWithItsPage) {
  QLineEdit field;
  auto page = std::make_unique<QObject>();
  auto cue = std::make_shared<Cue>(CueType::SEPARATOR);
  // Watches the cue without keeping it alive, so expiry shows when the handler's own reference
  // goes.
  const std::weak_ptr<Cue> watched = cue;
  int calls = 0;
  connect_for_cue(&field, &QLineEdit::textEdited, page.get(), cue, [&calls](Cue& target, const QString& text) {
    target.name = text.toStdString();
    ++calls;
  });
  cue.reset();  // the list let go of it: the handler still holds it
  emit field.textEdited("Ouverture");
  EXPECT_EQ(calls, 1);
  ASSERT_FALSE(watched.expired());
  EXPECT_EQ(watched.lock()->name, "Ouverture");

  // The page is the connection's context: destroying it disconnects the handler and frees the cue
  // it held, though the field lives on.
  page.reset();
  emit field.textEdited("Entracte");
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(watched.expired());
}

TEST(PageKit, TheUpdatingGuardFallsBackToWhatItWas) {
  UpdatingGuard guard;
  {
    const UpdatingGuard::Scope outer(guard);
    {
      // Closing this scope has to restore true, not clear the flag, or the outer scope would end
      // early.
      const UpdatingGuard::Scope inner(guard);
      EXPECT_TRUE(guard.active());
    }
    EXPECT_TRUE(guard.active());
  }
  EXPECT_FALSE(guard.active());
}

}  // namespace
}  // namespace tvx::ui
