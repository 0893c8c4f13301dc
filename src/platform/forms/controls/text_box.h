#pragma once

#include "platform/forms/controls/fluent.h"

namespace tavelorn {

/// Edits text, a number, a date or a date-time, whichever its value is. Its length and decimals are those of
/// its field unless the layout says otherwise.
class TextBox : public Fluent<TextBox> {
public:
    /// Typed letters become capitals.
    TextBox& upper();
    /// Digits are filled with zeros on the left to the whole length.
    TextBox& leadingZeros();
    /// Digits are shown filled with zeros on the left to the whole length, but those zeros are only the box's
    /// look: what is typed is stored without the leading zeros beyond this many digits.
    TextBox& zerosShown(int storedDigits);
    /// Shows dots in place of the value.
    TextBox& hidden(Live<bool> condition = true);
    /// A display mask (formula/mask.h). It also gives a number its length and decimals, and limits text to
    /// digits where it has "9", to letters where it has "A" and to capitals where it has "!".
    TextBox& mask(const QString& mask);
    /// The most characters that can be typed.
    TextBox& length(int characters);
    TextBox& decimals(int places);
    /// Text of several lines. A memo field has four unless told otherwise.
    TextBox& lines(int count);
    /// Of a box of several lines: Tab types a tab into the text. Ctrl+Tab goes on from it instead, and
    /// Shift+Tab back as from any box.
    TextBox& takesTabs();
    /// A number outside the range holds the focus. Where it does not go below zero, a minus sign cannot be
    /// typed, into a number or a date.
    TextBox& range(Decimal lowest, Decimal highest);
    /// A click of the mouse into the box, once the focus has come, also when the box had it already.
    template <class Handler>
    TextBox& clicked(Handler handler) {
        clicked_ = adapted(std::move(handler));
        return *this;
    }

    /// What the box shows: what is being typed, or else the value in its format.
    QString text() const;
    /// 0 for no limit.
    int length() const;
    /// Nothing for a number that has neither a field nor a mask: it shows the decimals that it has.
    std::optional<int> decimals() const;
    int lines() const;
    bool isHidden() const { return hidden_.get(); }
    /// Whether Tab is now a character of the text: it has several lines and can be typed into.
    bool keepsTabs() const { return takesTabs_ && lines() > 1 && !isReadOnly(); }

    /// For views: `text` as it may stand in the box, or nothing when it may not.
    std::optional<QString> admitted(const QString& text) const;
    /// For views: the user has changed the text to this.
    void type(const QString& text);
    void click() override;

protected:
    ControlView* createView() override;
    bool onKey(QKeyCombination key) override;
    bool commitInput() override;
    void dropInput() override { typed_.reset(); }
    bool holdsRefusedInput() const override;
    Decimal withinRange(Decimal number) const;

private:
    struct Typed {
        QString text;
        Value before; // which stands for as long as the text makes no sense
        Value stored; // the value beside it; when that changes, someone else has overruled the typing
    };

    bool isTyping() const;
    QString formatted() const;
    std::optional<Value> parsed(const QString& text) const;
    std::optional<Value> parsedNumber(const QString& text) const;
    std::optional<QString> admittedText(QString text) const;
    bool fitsIn(const QString& text) const;
    void tellTooLong() const;
    QString complaint() const;

    std::optional<Typed> typed_;
    std::function<void()> clicked_;
    QString mask_;
    bool upper_ = false;
    bool leadingZeros_ = false;
    bool takesTabs_ = false;
    std::optional<int> zerosShown_;
    Live<bool> hidden_ = false;
    std::optional<int> length_;
    std::optional<int> decimals_;
    std::optional<int> lines_;
    std::optional<std::pair<Decimal, Decimal>> range_;
};

/// A number or a date with arrows, which step it as the Up and Down keys do.
class Spinner : public Fluent<Spinner, TextBox> {
public:
    Spinner() { setValue(0); }

    Spinner& increment(Decimal amount);
    /// Where the arrows stop, when that is narrower or wider than what may be typed.
    Spinner& spinRange(Decimal lowest, Decimal highest);
    void spin(int steps);

protected:
    bool onKey(QKeyCombination key) override;

private:
    Decimal increment_ = 1;
    std::optional<std::pair<Decimal, Decimal>> spinRange_;
};

} // namespace tavelorn
