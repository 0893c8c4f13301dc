// The driver itself, on plain Qt widgets.

#include "support/user.h"

#include "platform/forms/menu.h"
#include "platform/forms/prompter.h"
#include "platform/forms/widgets/main_window.h"
#include "platform/values/error.h"
#include "platform/values/text.h"

#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Shows one window with two pages, built from bare Qt widgets, so that a failure here points to
// the driver rather than to the program's forms.
class Driver : public testing::Test {
protected:
    Driver() {
        // The window is made inside start() because that is where the driver takes charge of what
        // the program does.
        user.start([this] { showWindow(); });
    }

    template <class Widget, class... Arguments>
    Widget* add(QWidget* page, const QString& name, Arguments... arguments) {
        // The page must already have a layout. Adding the widget to it makes the page its parent,
        // so nobody has to delete it.
        auto* widget = new Widget(arguments...);
        widget->setObjectName(name);
        page->layout()->addWidget(widget);
        return widget;
    }

    void showWindow() {
        auto* pages = new QTabWidget;
        for (const char* caption : {"&Hlavička", "Položky"})
            new QVBoxLayout(pages->widget(pages->addTab(new QWidget, caption)));
        QWidget* head = pages->widget(0);
        add<QLineEdit>(head, "kod", "starý");
        add<QLineEdit>(head, "cislo")->setReadOnly(true);
        add<QCheckBox>(head, "platce", "Plátce");
        add<QPushButton>(head, "tisk", "Tisk")->setEnabled(false);
        QObject::connect(add<QPushButton>(head, "uloz", "&Ulož"), &QPushButton::clicked, [this] {
            // ask() returns only with an answer, so this click handler is still running while the
            // test goes on. Qt does not support exceptions that leave a slot.
            guarded([this] {
                answers.push_back(prompter().ask({"Uložit doklad?", "Dotaz", {}, {Answer::Yes, Answer::No}}));
            });
        });

        // Far more rows than fit in view, so picking row 150 also needs the table to scroll.
        auto* items = add<QTableWidget>(pages->widget(1), "polozky", 200, 2);
        items->setHorizontalHeaderLabels({"Kód", "Název"});
        // With no edit triggers a double click opens no editor in the cell and leaves only the
        // signal below.
        items->setEditTriggers({});
        for (int row = 0; row < 200; ++row)
            items->setItem(row, 0, new QTableWidgetItem("A" + QString::number(row)));
        QObject::connect(items, &QTableWidget::cellDoubleClicked,
                         [this](int row) { events << QString::number(row); });
        QObject::connect(items->horizontalHeader(), &QHeaderView::sectionClicked,
                         [this] { events << "header"; });

        pages->setWindowTitle("Faktura");
        // The sub-window takes ownership of the pages and shows their title, which is the name
        // that windows() reports.
        workspace().addSubWindow(pages)->show();
    }

    std::vector<Answer> answers;
    QStringList events;
    // Declared last, so it is destroyed before the lists that the widgets' handlers write to.
    User user;
};

// Matches only a UserFailure whose message contains the text; an exception of another type does
// not pass.
auto fails(const char* text) {
    return ThrowsMessage<UserFailure>(HasSubstr(text));
}

TEST_F(Driver, TypesAndChecks) {
    // The box is named once by its caption and once by its object name. Checking it a second time
    // leaves it checked instead of toggling it.
    user.type("kod", "Žluťoučký 1").check("Plátce").check("platce");
    EXPECT_EQ(user.text("kod"), "Žluťoučký 1");
    EXPECT_TRUE(user.isChecked("platce"));
    // Typing an empty text clears the field. Tab then stops at the read-only field, which can
    // still hold the focus.
    EXPECT_EQ(user.type("kod", "").press("TAB").focus(), "cislo");
    EXPECT_EQ(user.text("kod"), "");

    // The table can be reached only after its page is chosen. Rows count from 0, so A150 is row
    // 150 and Down leads to 151.
    user.page("Položky").pick("polozky", "A150");
    EXPECT_EQ(user.press("DOWN").currentRow("polozky"), 151);
    user.pickRow("polozky", 3)
        .pickRow("polozky", 3)
        .doubleClickRow("polozky", 7)
        .clickHeader("polozky", "Název");
    // Picking row 3 twice in a row must not pass for a double click, or "3" would stand here too.
    EXPECT_THAT(events, ElementsAre("7", "header"));
    EXPECT_EQ(user.column("polozky", "Kód").last(), "A199");
    EXPECT_THAT(user.closeWindow().windows(), ElementsAre());
}

TEST_F(Driver, GoesOnWhileTheProgramWaitsInsideAClick) {
    // click() returns although the handler it set off is still waiting for an answer. That is why
    // the list of answers is empty two lines below.
    user.click("Ulož").sees("Uložit doklad?");
    EXPECT_THAT(user.windows(), ElementsAre("Faktura", "Dotaz"));
    EXPECT_THAT(answers, ElementsAre());
    // ALT+A presses Ano by its letter. The next typing reaches the form only because the message
    // has closed.
    user.click("Ne").click("Ulož").sees("Uložit").press("ALT+A").type("kod", "dál");
    EXPECT_THAT(answers, ElementsAre(Answer::No, Answer::Yes));
    EXPECT_EQ(user.text("kod"), "dál");
}

TEST_F(Driver, RefusesWhatAUserCouldNotDo) {
    EXPECT_THAT([&] { user.click("Tisk"); }, fails("is disabled"));
    EXPECT_THAT([&] { user.type("cislo", "1"); }, fails("read-only"));
    // The table is on the page that is not in front, so it is not found, and the failure lists
    // what can be reached instead.
    EXPECT_THAT([&] { user.pickRow("polozky", 0); }, fails("kod, cislo, platce \"Plátce\""));
    EXPECT_THAT([&] { user.sees("Hotovo"); }, fails("No message is open"));

    user.click("Ulož");
    // A message has to be acknowledged with sees() before its buttons may be used. Otherwise it
    // counts as unexpected, even when the button exists.
    EXPECT_THAT([&] { user.click("Ano"); }, fails("Unexpected message: Dotaz | Uložit doklad?"));
    EXPECT_THAT([&] { user.sees("Smazat"); }, fails("but the message is"));
    user.sees("Uložit");
    // The message has been seen by now, so the refusal is about the field lying behind a modal
    // window.
    EXPECT_THAT([&] { user.type("kod", "1"); }, fails("The front window is \"Dotaz\""));
    EXPECT_THAT([&] { user.choose("Soubor"); }, fails("behind a modal window"));
}

TEST_F(Driver, ReportsFailuresOfTheProgram) {
    // An error thrown by the program comes out of the driver's call as a UserFailure with the same
    // text.
    EXPECT_THAT([&] { user.start([] { throw Error("Disk je plný."); }); }, fails("Disk je plný."));
    EXPECT_THAT([&] { prompter().ask({"Mimo"}); }, fails("inside user.start()"));
    // exec() runs a loop of Qt's own that the driver cannot step through, so it is refused rather
    // than left to hang.
    EXPECT_THAT([&] { user.start([] { QDialog().exec(); }); }, fails("outside waitUntil()"));
}

TEST(DriverEnd, FailsOnWhatWasLeftUnseenAndUnwindsIt) {
    bool returned = false;
    // The User is a temporary and ends with this statement, and its end reports the open message.
    // The macro wants exactly one failure, so the second question, met while unwinding, must not
    // add another.
    EXPECT_NONFATAL_FAILURE(User().start([&] {
        prompter().ask({"První"});
        prompter().ask({"Druhá"});
        returned = true;
    }),
                            "Unexpected message: Tavelorn | První");
    // Both questions returned to their caller, so the program's function ran to its end instead of
    // being abandoned.
    EXPECT_TRUE(returned);

    EXPECT_NONFATAL_FAILURE(User().start([] { prompter().askLine({.title = "Heslo"}); }),
                            "Unexpected modal window: Heslo");
    EXPECT_NONFATAL_FAILURE(User()
                                .start([] {
                                    // An ended dialog gives no value, so this loop opens it again
                                    // at once and unwinding alone would never finish. The driver
                                    // has to notice the repetition and report it.
                                    while (!prompter().askLine({.title = "Heslo"})) {
                                    }
                                })
                                .title(),
                            "keeps asking");
}

} // namespace
} // namespace tavelorn
