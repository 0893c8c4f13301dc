/*
 * Puts a TextBox on the screen as a line edit, or as a plain text edit when it has more than one
 * line. What the user types goes through the box's admitted() and then, inside act(), to type().
 * On the way back, update() copies the box's text and state into the widget. It writes the text
 * only where it differs, so that the cursor stays put while the user types.
 */
#include "platform/forms/controls/text_box.h"
#include "platform/forms/widgets/control_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QValidator>

namespace tavelorn {
namespace {

/// A box for longer text than this takes the room that there is.
constexpr int longestFixed = 24;
constexpr int arrowWidth = 16;
constexpr int padding = 3;

/// In widths of a digit.
int roomFor(const TextBox& box) {
    if (box.width())
        return box.width();
    const int length = box.length();
    switch (box.value().type()) {
    // Length 10 gives 10 + 2 + 1 = 13. Length 24 would give 31 and is cut to 30.
    case ValueType::Text: return length ? std::min(length + length / 4 + 1, longestFixed + 6) : longestFixed;
    // Length 8 gives 9, and from 15 on it stays at 16.
    case ValueType::Number: return length ? std::min(length + length / 8, 16) : 12;
    default: return length;
    }
}

class LineEdit : public QLineEdit {
public:
    LineEdit() { setTextMargins(padding, 0, padding, 0); }

    void setRoom(int characters) {
        // update() calls this every time, but only a new number makes the layout measure again.
        if (std::exchange(characters_, characters) != characters)
            updateGeometry();
    }
    QSize sizeHint() const override {
        const int text = fontMetrics().horizontalAdvance(u'0') * characters_;
        // Ten characters at 7 pixels a digit take 70 + 3 + 3 + 8 = 84, or 97 with arrows, whose
        // wider right margin counts here too.
        return {text + textMargins().left() + textMargins().right() + 8, QLineEdit::sizeHint().height()};
    }

    // To be called once, as each call adds another pair. The right margin keeps the text from
    // running under the arrows.
    void addArrows(const std::function<void(int)>& spin) {
        setTextMargins(padding, 0, arrowWidth, 0);
        for (const int steps : {1, -1}) {
            auto* arrow = new QToolButton(this);
            arrow->setArrowType(steps > 0 ? Qt::UpArrow : Qt::DownArrow);
            arrow->setAutoRaise(true);
            arrow->setAutoRepeat(true);
            arrow->setFocusPolicy(Qt::NoFocus);
            arrow->setCursor(Qt::ArrowCursor);
            // Copies spin, which the caller may have dropped by the time of a click. A button held
            // down clicks repeatedly.
            connect(arrow, &QToolButton::clicked, this, [=] { spin(steps); });
            arrows_.push_back(arrow);
        }
    }

private:
    void resizeEvent(QResizeEvent*) override {
        const int half = height() / 2;
        // At a height of 24 both arrows are 12 high and start at 1 and 12, the upper one being
        // first in the list.
        for (int index = 0; index < std::ssize(arrows_); ++index)
            arrows_[index]->setGeometry(width() - arrowWidth - 1, index * (half - 1) + 1, arrowWidth, half);
    }

    int characters_ = 0;
    std::vector<QToolButton*> arrows_;
};

/// Lets the control decide what may be typed. What it shows itself passes as it is.
class Admission : public QValidator {
public:
    Admission(TextBox& box, QObject* parent) : QValidator(parent), box_(box) {}

    State validate(QString& text, int& cursor) const override {
        if (text == shown)
            return Acceptable;
        const std::optional<QString> admitted = box_.admitted(text);
        // The edit then takes the change back, and the box never hears of it.
        if (!admitted)
            return Invalid;
        // Moves the cursor by the difference in length: if five characters become seven, a cursor
        // at 5 goes to 7.
        cursor += admitted->size() - text.size();
        text = *admitted;
        return Acceptable;
    }

    QString shown;

private:
    TextBox& box_;
};

class LineView : public ControlView {
public:
    explicit LineView(TextBox& box, LineEdit* edit = new LineEdit)
        : ControlView(box, edit), box_(box), edit_(edit), admission_(new Admission(box, edit)) {
        edit->setValidator(admission_);
        edit->setAcceptDrops(false);
        // textEdited comes only from the user's changes, not from the setText() in update(), so a
        // refresh does not type into the box.
        connect(edit, &QLineEdit::textEdited, this, [this](QString text) { act([&] { box_.type(text); }); });
        if (auto* spinner = dynamic_cast<Spinner*>(&box))
            edit->addArrows([this, spinner](int steps) { act([&] { spinner->spin(steps); }); });
    }

    void focusArrived() override { edit_->selectAll(); }

private:
    std::optional<Color> defaultBackColor() const override { return readOnlyShade(box_); }

    void update() override {
        const ValueType type = box_.value().type();
        const bool isText = type == ValueType::Text;
        const int length = isText ? box_.length() : 0;
        // A text of length 30 or of no set length grows; one of 24 stays fixed, as does a number
        // without stretch.
        const bool grows = box_.stretch() || (isText && !box_.width() && (!length || length > longestFixed));
        edit_->setSizePolicy(grows ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
        edit_->setRoom(roomFor(box_));
        edit_->setReadOnly(box_.isReadOnly());
        edit_->setEchoMode(box_.isHidden() ? QLineEdit::Password : QLineEdit::Normal);
        const Qt::Alignment alignment =
            Qt::AlignVCenter | (type == ValueType::Number ? Qt::AlignRight : Qt::AlignLeft);
        if (edit_->alignment() != alignment)
            edit_->setAlignment(alignment);

        // No length of the edit's own: the box holds text that is too long as it was typed or pasted, and
        // refuses it when it is left.
        const QString text = admission_->shown = box_.text();
        // The validator runs during setText(), so shown has to be set before it, or the box's own
        // text could be refused.
        if (edit_->text() != text) {
            edit_->setText(text);
            if (box_.hasFocus())
                edit_->selectAll();
        }
        // Without the focus, a text too long for the edit shows its beginning.
        if (!box_.hasFocus())
            edit_->setCursorPosition(0);
    }

    TextBox& box_;
    LineEdit* edit_;
    Admission* admission_;
};

class TextEdit : public QPlainTextEdit {
public:
    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(u'0') * characters, fontMetrics().lineSpacing() * lines + 12};
    }
    QSize minimumSizeHint() const override { return {0, fontMetrics().lineSpacing() * 2}; }

    int characters = 0;
    int lines = 0;
};

class LinesView : public ControlView {
public:
    explicit LinesView(TextBox& box, TextEdit* edit = new TextEdit)
        : ControlView(box, edit), box_(box), edit_(edit) {
        // Width and lines are read here only; update() does not follow later changes to them.
        edit->characters = box.width() ? box.width() : 40;
        edit->lines = box.lines();
        edit->setAcceptDrops(false);
        connect(edit, &QPlainTextEdit::textChanged, this, [this] { act([this] { edited(); }); });
    }

    // A key kept here goes to the edit and is not offered to the window as a hot key. A read-only
    // box still keeps Tab if it keeps tabs, but leaves Return to the window.
    bool keepsKey(const QKeyEvent& event) const override {
        const bool plainTab =
            event.key() == Qt::Key_Tab && !(event.modifiers() & ~Qt::KeypadModifier) && box_.keepsTabs();
        return plainTab ||
               (!box_.isReadOnly() && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter));
    }

private:
    std::optional<Color> defaultBackColor() const override { return readOnlyShade(box_); }

    /// Stored text ends its lines with a carriage return and a line feed. What is not admitted is put right
    /// by the refresh that follows.
    void edited() {
        const QString text = edit_->toPlainText().replace(u'\n', "\r\n");
        // textChanged also follows setPlainText() in update(), so text that the box already holds
        // is not typed again.
        if (const std::optional<QString> admitted = box_.admitted(text); admitted && *admitted != box_.text())
            box_.type(*admitted);
    }

    void update() override {
        edit_->setReadOnly(box_.isReadOnly());
        // Tab reaches the edit only when the box keeps it; this tells the edit so as well.
        edit_->setTabChangesFocus(!box_.keepsTabs());
        QString text = box_.isHidden() ? QString() : box_.text();
        // The pair goes first, or it would become two line breaks. toPlainText() returns no-break
        // spaces as plain ones, so without the last step such a text would never match and would
        // be set anew at each update.
        text.replace("\r\n", "\n").replace(u'\r', u'\n').replace(QChar::Nbsp, u' ');
        const QString before = edit_->toPlainText();
        if (text == before)
            return;
        // The cursor keeps its distance from the end: at 7 of 10 characters it is 3 away, and goes
        // to 9 when the new text has 12. A text shorter than that distance puts it at 0.
        const qsizetype fromEnd = before.size() - edit_->textCursor().position();
        edit_->setPlainText(text);
        if (box_.hasFocus() && !before.isEmpty()) {
            QTextCursor cursor = edit_->textCursor();
            cursor.setPosition(int(std::max<qsizetype>(0, text.size() - fromEnd)));
            edit_->setTextCursor(cursor);
        }
    }

    TextBox& box_;
    TextEdit* edit_;
};

} // namespace

ControlView* TextBox::createView() {
    if (lines() > 1)
        return new LinesView(*this);
    return new LineView(*this);
}

} // namespace tavelorn
