#pragma once

// What the entry windows of the card plant's operations have in common at their edges: the widths of their
// boxes, and a save for an order that another user has deleted meanwhile.

#include "documents/saving/item_kind.h"
#include "support/bookkeeper.h"
#include "support/user.h"

#include <gmock/gmock.h>

namespace tavelorn {

struct NumberBox {
    const char* box;
    QString largest, over;
};

/// Each box refuses the value over its largest, telling the user and keeping the focus, and takes its
/// largest. The text it shows is read without the characters of `separators`.
inline void expectLargestNumbers(User& user, const std::vector<NumberBox>& widths,
                                 const QString& separators = " ,") {
    for (const auto& [box, largest, over] : widths) {
        SCOPED_TRACE(box);
        user.retype(box, over).press("TAB");
        const QString told = user.notice();
        EXPECT_TRUE(told.contains("Zadejte číslo od") || told.contains("Číslo se do pole nevejde.")) << told;
        EXPECT_EQ(user.focus(), box);
        user.retype(box, largest).press("TAB");
        QString shown = user.text(box);
        for (const QChar separator : separators)
            shown.remove(separator);
        EXPECT_EQ(shown, QString(largest).remove(','));
    }
}

/// A number over the box's largest, just typed and left, is refused: the user is told, and stays in the box.
inline void expectToldOver(User& user, const QString& box) {
    const QString told =
        user.isAsked("Číslo se do pole nevejde.") ? QString("Číslo se do pole nevejde.") : user.notice();
    EXPECT_TRUE(told.contains("Zadejte číslo od") || told.contains("Číslo se do pole nevejde."))
        << box.toStdString() << ": " << told.toStdString();
    if (user.isAsked("Zadejte číslo od"))
        user.click("OK");
    EXPECT_EQ(user.focus(), box);
}

struct BoxFit {
    const char* box;
    const char* fits;
    const char* over;
};

/// Each box refuses `over` as a number that does not fit, keeping the focus, and takes `fits` as typed.
inline void expectFits(User& user, const std::vector<BoxFit>& cases) {
    for (const auto& each : cases) {
        SCOPED_TRACE(each.box);
        user.retype(each.box, each.over).press("TAB");
        EXPECT_EQ(user.notice(), "Číslo se do pole nevejde.");
        EXPECT_EQ(user.focus(), each.box);
        user.tabTo(each.box).press("CTRL+A").type(each.fits).press("TAB");
        EXPECT_EQ(user.text(each.box), each.fits);
    }
}

/// Another user deletes the order's header; false when it is not there.
inline bool deletedMeanwhile(const Bookkeeper& books, const DocumentNumber& of) {
    const Unit unit = books.unitOf(of);
    Cursor headers = openHeaders(unit);
    if (!headers.seek(of))
        return false;
    headers.remove(WriteContext(unit));
    return true;
}

/// The save is refused: the order is gone.
inline void expectSaveRefusedWithout(User& user, const DocumentNumber& of) {
    user.click("Uložit");
    user.sees("Položky nelze uložit, doklad " + of.text() + " neexistuje.");
    if (user.title() == "Chyba")
        user.click("OK");
}

} // namespace tavelorn
