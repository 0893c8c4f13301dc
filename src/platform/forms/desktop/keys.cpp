/*
 * Translates between key names and Qt key codes, and plays keystrokes into the program as if
 * typed. parseKey() and keyName() share one table of names, and isKey() compares the resulting
 * spellings so that synonyms agree. Injected strokes wait in one queue and are sent singly from
 * the event loop, each to the widget that has the focus at that moment; a round counter
 * invalidates deliveries already posted.
 */
#include "platform/forms/keys.h"

#include "platform/forms/desktop.h"
#include "platform/forms/widgets/main_window.h"
#include "platform/values/error.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <deque>

namespace tavelorn {
namespace {

/// The first name of a key is its one spelling.
constexpr std::pair<QStringView, Qt::Key> namedKeys[] = {
    {u"ENTER", Qt::Key_Return},      {u"RETURN", Qt::Key_Return},  {u"ESC", Qt::Key_Escape},
    {u"ESCAPE", Qt::Key_Escape},     {u"TAB", Qt::Key_Tab},        {u"BACKTAB", Qt::Key_Backtab},
    {u"SPACE", Qt::Key_Space},       {u"SPACEBAR", Qt::Key_Space}, {u"BACKSPACE", Qt::Key_Backspace},
    {u"INS", Qt::Key_Insert},        {u"INSERT", Qt::Key_Insert},  {u"DEL", Qt::Key_Delete},
    {u"DELETE", Qt::Key_Delete},     {u"HOME", Qt::Key_Home},      {u"END", Qt::Key_End},
    {u"PGUP", Qt::Key_PageUp},       {u"PAGEUP", Qt::Key_PageUp},  {u"PGDN", Qt::Key_PageDown},
    {u"PAGEDOWN", Qt::Key_PageDown}, {u"UP", Qt::Key_Up},          {u"UPARROW", Qt::Key_Up},
    {u"DOWN", Qt::Key_Down},         {u"DNARROW", Qt::Key_Down},   {u"LEFT", Qt::Key_Left},
    {u"LEFTARROW", Qt::Key_Left},    {u"RIGHT", Qt::Key_Right},    {u"RIGHTARROW", Qt::Key_Right},
    {u"MENU", Qt::Key_Menu},
};

// Their order here is the order of the prefixes in keyName(): "Shift+Ctrl+A" comes back as
// CTRL+SHIFT+A.
constexpr std::pair<QStringView, Qt::KeyboardModifier> modifierNames[] = {
    {u"CTRL+", Qt::ControlModifier}, {u"ALT+", Qt::AltModifier}, {u"SHIFT+", Qt::ShiftModifier}};

// Qt's codes in this range are the Unicode values of the characters; keys such as Return or F1 lie
// far above.
bool isCharacter(Qt::Key key) {
    return key >= Qt::Key_Space && key <= 0xffff;
}

std::optional<Qt::Key> plainKey(const QString& name) {
    for (const auto& [known, key] : namedKeys)
        if (name == known)
            return key;
    if (name.size() == 1)
        return Qt::Key(name[0].unicode());
    // toInt() gives 0 for anything but a number, so FOO is no key, while F12 becomes Key_F1 + 11.
    // A lone F was taken as a letter above.
    if (const int number = name.mid(1).toInt(); name.startsWith(u'F') && number >= 1 && number <= 24)
        return Qt::Key(Qt::Key_F1 + number - 1);
    return {};
}

QString plainKeyName(Qt::Key key) {
    for (const auto& [name, known] : namedKeys)
        if (key == known)
            return name.toString();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return "F" + QString::number(key - Qt::Key_F1 + 1);
    return isCharacter(key) ? QString(QChar(key)) : QString();
}

std::deque<Keystroke> injected;
int injectionRound = 0; ///< tells a delivery that the keys it was posted for have been cleared

QWidget* keyReceiver() {
    QWidget* window = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : dialogParent();
    return window->focusWidget() ? window->focusWidget() : window;
}

void deliver(const Keystroke& stroke) {
    // Guarded, since the press may destroy the receiver; the release is then dropped.
    const QPointer receiver = keyReceiver();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, stroke.key.key(), stroke.key.keyboardModifiers(), stroke.text);
        if (receiver)
            QCoreApplication::sendEvent(receiver, &event);
    }
}

void postDelivery() {
    post([round = injectionRound] {
        if (round != injectionRound)
            return;
        // An unchanged round means that nothing was taken or cleared since the post, so the queue
        // is not empty here.
        const Keystroke stroke = injected.front();
        injected.pop_front();
        // Posted before this key is handled, since it may open a modal window that takes the rest; and in two
        // steps, so that the work which its handlers post comes first.
        ++injectionRound;
        // A key that the handlers inject into an empty queue posts a delivery of its own beside
        // the one from here, both with the same round. Whichever runs first raises the round, and
        // the other then does nothing.
        post([round = injectionRound] {
            if (round == injectionRound && !injected.empty())
                postDelivery();
        });
        deliver(stroke);
    });
}

void inject(const Keystroke& stroke) {
    if (!Desktop::exists())
        return;
    injected.push_back(stroke);
    // Only a stroke that finds the queue empty starts a delivery; the rest follow from the chain
    // in postDelivery().
    if (injected.size() == 1)
        postDelivery();
}

} // namespace

std::optional<QKeyCombination> parseKey(const QString& name) {
    QString rest = name.toUpper().remove(u' ');
    Qt::KeyboardModifiers modifiers;
    // Each prefix is found wherever it stands and cut out, so CTRL++ leaves + as the key.
    for (const auto& [prefix, modifier] : modifierNames) {
        if (const qsizetype at = rest.indexOf(prefix); at >= 0) {
            modifiers |= modifier;
            rest.remove(at, prefix.size());
        }
    }
    const std::optional<Qt::Key> key = plainKey(rest);
    // Qt reports Shift+Tab as Key_Backtab, so both spellings end as that.
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && modifiers & Qt::ShiftModifier))
        return QKeyCombination(modifiers | Qt::ShiftModifier, Qt::Key_Backtab);
    return key ? std::optional(QKeyCombination(modifiers, *key)) : std::nullopt;
}

QString keyName(QKeyCombination combination) {
    Qt::Key key = combination.key() == Qt::Key_Enter ? Qt::Key_Return : combination.key();
    Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
        modifiers |= Qt::ShiftModifier;
    }
    QString prefixes;
    for (const auto& [prefix, modifier] : modifierNames)
        if (modifiers & modifier)
            prefixes += prefix;
    const QString name = plainKeyName(key);
    return name.isEmpty() ? name : prefixes + name;
}

// Modifiers without a prefix in the table, such as the keypad's, do not count.
bool isKey(QKeyCombination key, const QString& name) {
    const std::optional<QKeyCombination> named = parseKey(name);
    return named && keyName(*named) == keyName(key);
}

Keystroke Keystroke::named(const QString& name) {
    const std::optional<QKeyCombination> key = parseKey(name);
    if (!key)
        throw Error("Neznámý název klávesy: " + name);
    const Qt::KeyboardModifiers modifiers = key->keyboardModifiers();
    // A key that is no character, or one held with Ctrl, carries no text. Otherwise "a" types a
    // and "Shift+A" types A, since parseKey() has raised the case of both.
    if (!isCharacter(key->key()) || modifiers & Qt::ControlModifier)
        return {*key};
    const QChar character(key->key());
    return {*key, modifiers & Qt::ShiftModifier ? character : character.toLower()};
}

Keystroke Keystroke::typing(QChar character) {
    if (character == u'\r' || character == u'\n')
        return {Qt::Key_Return, "\r"};
    if (character == u'\t')
        return {Qt::Key_Tab, "\t"};
    // Qt's letter keys have the codes of capitals; the text keeps the case that was typed.
    return {Qt::Key(character.toUpper().unicode()), character};
}

// A CRLF pair counts as one Enter; left as it is, it would press the key twice.
void injectText(const QString& text) {
    // replace() returns a reference into its temporary, which a range-for would not keep alive.
    const QString typed = QString(text).replace("\r\n", "\r");
    for (QChar character : typed)
        inject(Keystroke::typing(character));
}

void injectKey(const QString& name) {
    inject(Keystroke::named(name));
}

void clearInjectedKeys() {
    injected.clear();
    // A delivery already posted would otherwise take the front of an empty queue.
    ++injectionRound;
}

QString withAccessKey(const QString& caption) {
    // Ampersands are doubled before the marker becomes one, or the marker's own would be doubled
    // too: R&D \<Save gives R&&D &Save.
    return QString(caption).replace("&", "&&").replace("\\<", "&");
}

QString withoutAccessKey(const QString& caption) {
    return QString(caption).remove("\\<");
}

} // namespace tavelorn
