/*
 * Checks how single controls turn keys into values, where they store them and what they do with a
 * refused one. Tests either type through typed(), which goes key by key and then validates as on
 * leaving, or press keys on a window from shown(). The fixture's prompter collects the notices
 * that refusals raise, so a test can compare them in the order they came. Expected texts use a
 * decimal comma and blanks between thousands.
 */
#include "declared_window.h"
#include "sample_order.h"
#include "support/scripted_prompter.h"

namespace tavelorn {
namespace {

using namespace sample;

class ControlsTest : public WindowsTest {
protected:
    /// Types key by key over the content and leaves; gives what the box then shows, after "!" when refused.
    static QString typed(TextBox& box, const QString& keys) {
        // Holds what has been admitted so far. A key that is not admitted leaves it alone, and the
        // next key is tried on the same text: with the mask 999 99, the x of "3x7001" is dropped
        // and the rest becomes "370 01".
        QString text;
        for (QChar key : keys) {
            if (const std::optional<QString> admitted = box.admitted(text + key))
                box.type(text = *admitted);
        }
        // Validation may rewrite the content, as 42 into 000042, so the text is read after it.
        const bool accepted = bool(box.validate());
        return (accepted ? "" : "!") + box.text();
    }

    ScriptedPrompter prompter;
};

TEST_F(ControlsTest, TextBoxesTakeWhatSuitsTheirField) {
    // Gives the definition of the field, an optional setting of the box, the keys, and the text
    // expected after leaving, with "!" in front where it is refused. In N 5,2 the width of five
    // counts the point and the sign, so 99,99 would fit while 100 and -10 do not.
    const struct {
        const char* type;
        std::function<void(TextBox&)> setUp;
        const char *keys, *shown;
    } cases[] = {
        {"C 4", {}, "abcdef", "!abcdef"},
        {"C 9", {}, "kůň→Ж€", "kůň€"},
        {"C 9", &TextBox::upper, "žába", "ŽÁBA"},
        {"C 6", &TextBox::leadingZeros, "42", "000042"},
        {"C 6", [](TextBox& box) { box.mask("999 99"); }, "3x7001", "370 01"},
        {"N 10,2", {}, "1234.5", "1 234,50"},
        {"N 10,2", {}, "-1x2,345", "-12,35"},
        {"N 5,2", {}, "100", "!100"},
        {"N 5,2", {}, "-10", "!-10"},
        {"I 4", {}, "2026", "2026"},
        {"I 6", &TextBox::leadingZeros, "19", "000019"},
        {"N 14,3", [](TextBox& box) { box.mask("999 999.9"); }, "1234,56", "1 234,6"},
        // The mask is the picture: without blanks between its nines it groups no digits.
        {"N 14,2", [](TextBox& box) { box.mask("999999999.99"); }, "5414,75", "5414,75"},
        {"N 14,2", [](TextBox& box) { box.mask("999999999.99"); }, "-1234567", "-1234567,00"},
        {"N 14,2", [](TextBox& box) { box.mask("999 999 999.99"); }, "-1234567", "-1 234 567,00"},
        {"N 8", [](TextBox& box) { box.mask("99999999"); }, "20270001", "20270001"},
        {"I 2", [](TextBox& box) { box.range(1, 12); }, "13", "!13"},
        {"D", {}, "1.2", "01.02.2026"},
        {"D", {}, "010225", "01.02.2025"},
        {"D", {}, "0102", "01.02.2026"},
        {"D", {}, "1,2,2025", "01.02.2025"},
        {"D", {}, "31.2.2026", "!31.2.2026"},
        {"T", {}, "1.2.2026 8:05", "01.02.2026 08:05:00"},
    };
    for (const auto& each : cases) {
        TextBox& box = field("x");
        const auto window = Window::create<Declared>(box);
        // The box is named x and gets its type from this record, so the record must be in place
        // before anything is typed.
        window->record() = blank(QString("x ") + each.type);
        // Calling an empty std::function would throw.
        if (each.setUp)
            each.setUp(box);
        EXPECT_EQ(typed(box, each.keys), each.shown) << each.type << ' ' << each.keys;
    }
    // Notices stand in the order of the cases. The first case accounts for three: the keys e and
    // f, both past the fourth character, and the validation.
    EXPECT_EQ(prompter.notices(),
              QStringList({"Text je příliš dlouhý. Nejvyšší počet znaků je 4.",
                           "Text je příliš dlouhý. Nejvyšší počet znaků je 4.",
                           "Text je příliš dlouhý. Nejvyšší počet znaků je 4.", "Číslo se do pole nevejde.",
                           "Číslo se do pole nevejde.", "Zadejte číslo od 1 do 12.", "Neplatné datum."}));
}

TEST_F(ControlsTest, BindsToARecordAMemberACursorOrNothing) {
    Record other = blank("mesto C 5");
    Cursor rows = items();
    Decimal amount;
    const auto window = Window::create<Declared>(
        Row{field(prkod), field(other, mesto), field(rows, mnoz), field("castka", amount), field(sleva)});
    // The record has prkod but no sleva, so the box for sleva stays unbound and keeps its value
    // itself.
    window->record() = blank("prkod C 10");

    // The first pair is spelled out because the list takes its element type from it.
    for (const auto& [name, keys] :
         {std::pair{"prkod", "A"}, {"mesto", "Brno"}, {"castka", "1,25"}, {"sleva", "7"}})
        typed(window->control<TextBox>(name), keys);
    EXPECT_EQ(window->record()[prkod], "A");
    EXPECT_EQ(other[mesto], "Brno");
    EXPECT_EQ(amount, 1.25_d);
    EXPECT_FALSE(window->control(sleva).isBound());
    EXPECT_EQ(window->control(sleva).value(), Value(7));

    window->control<TextBox>(mnoz).type("3");
    EXPECT_EQ(rows[mnoz], 1500) << "the table is not written key by key";
    window->control(mnoz).validate();
    EXPECT_EQ(rows[mnoz], 3);

    // Read-only reaches the field of the window's own record, while castka, bound to a variable,
    // stays open to the user.
    window->setReadOnly(true);
    EXPECT_FALSE(window->control(prkod).enterValue("B"));
    EXPECT_FALSE(window->control("castka").isReadOnly());
}

TEST_F(ControlsTest, CodeOverrulesUnfinishedTyping) {
    Date day;
    TextBox& box = field("den", day);
    const auto window = shown(box);
    box.type("31.1");
    box.type("31.13");
    // "31.1" already reads as a date, but "31.13" does not, and the date must then be empty again
    // instead of keeping 31 January.
    EXPECT_TRUE(day.isEmpty()) << "nothing stays of what made sense on the way";
    box.type("31.2");
    // A refresh leaves unfinished text alone as long as the bound value has not changed. Once code
    // sets the day, that value replaces the text and validates.
    window->refresh();
    EXPECT_EQ(box.text(), "31.2");
    day = Date(2026, 5, 1);
    EXPECT_EQ(box.text(), "01.05.2026");
    EXPECT_TRUE(box.validate());
}

TEST_F(ControlsTest, ChoicesAreValidatedAtOnceAndGoBackWhenRefused) {
    int flag = 0, count = 8;
    QString kind = "P";
    bool allowed = false;
    const auto window = shown(Column{
        field<CheckBox>("flag", flag).caption("\\<Ano").valid([&] { return allowed; }),
        field<OptionGroup>("kind", kind).options({{"Příjem", "P"}, {"Nic", "N", false}, {"\\<Výdej", "V"}}),
        field<Spinner>("count", count).range(0, 9),
    });
    // The check runs on the key itself, without leaving the box, and the refused mark is taken
    // back.
    window->press("ALT+A");
    EXPECT_EQ(flag, 0);
    allowed = true;
    window->press("ALT+A");
    EXPECT_EQ(flag, 1);

    window->press("ALT+V");
    EXPECT_EQ(kind, "V");
    // UP from "Výdej" passes over "Nic", which is disabled, and lands on "Příjem".
    window->press("UP");
    EXPECT_EQ(kind, "P");

    for (const char* key : {"TAB", "UP", "UP"})
        window->press(key);
    // From 8 the first UP gives 9 and the second stays at the upper limit.
    EXPECT_EQ(count, 9);
}

TEST_F(ControlsTest, ASpinnersArrowsMayStopElsewhereThanTyping) {
    Decimal share = 1;
    // At either end the tighter limit holds for the arrows: going down they stop at 0,5 though 0
    // may be typed, and going up at 2 though their own range runs to 3.
    const auto window = shown(Column{field<Spinner>("share", share).spinRange(0.5_d, 3).range(0, 2)});
    for (const char* key : {"DOWN", "DOWN"})
        window->press(key);
    EXPECT_EQ(share, 0.5_d) << "the arrows stop at their own least";
    for (const char* key : {"UP", "UP", "UP"})
        window->press(key);
    EXPECT_EQ(share, 2_d) << "and never pass what may be typed";
}

TEST_F(ControlsTest, LabelsAndGroupsHideWithWhatTheyDescribe) {
    const auto window =
        shown(Group{"G", Form{{"A", field("a"), "B", field("b"), label("Kč").named("kc")}}}.named("g"));
    // Hiding b takes along its caption and the "Kč" that stands after it, while a keeps its
    // caption. With a hidden too, the group has nothing left to show and goes as well.
    window->control("b").setVisible(false);
    EXPECT_TRUE(window->control("a").captionLabel()->isVisible());
    EXPECT_FALSE(window->control("b").captionLabel()->isVisible());
    EXPECT_FALSE(window->control("kc").isVisible());
    window->control("a").setVisible(false);
    EXPECT_FALSE(window->control("g").isVisible());
}

} // namespace
} // namespace tavelorn
