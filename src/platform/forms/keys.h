#pragma once

#include <QString>
#include <Qt>

#include <optional>

namespace tavelorn {

/// Reads a key's name as menu rows and key handlers write it, in any letter case: "F2", "CTRL+F5",
/// "SHIFT+TAB", "ALT+U", "ENTER", "ESC", "PGDN", "DNARROW" (or "DOWN"), "INS", "DEL", "SPACEBAR".
std::optional<QKeyCombination> parseKey(const QString& name);

/// The one spelling of a key, in upper case and in the order "CTRL+ALT+SHIFT+". Both Enter keys are "ENTER";
/// the arrows are "UP", "DOWN", "LEFT" and "RIGHT". Empty for a modifier alone.
QString keyName(QKeyCombination key);

/// Whether a key that was pressed is the one named.
bool isKey(QKeyCombination key, const QString& name);

/// A key together with the text that it types.
struct Keystroke {
    QKeyCombination key;
    QString text;

    /// Throws Error for a name that is no key.
    static Keystroke named(const QString& name);
    static Keystroke typing(QChar character);
};

/// Queues text as if it were typed, for whatever has the focus when each character's turn comes. A carriage
/// return or a line feed is Enter.
void injectText(const QString& text);
/// Queues one named key. Throws Error for a name that is no key.
void injectKey(const QString& name);
void clearInjectedKeys();

/// A caption in Qt's notation: "\<Ulož" becomes "&Ulož", and an ampersand is doubled.
QString withAccessKey(const QString& caption);
/// A caption as it reads: "\<Ulož" becomes "Ulož".
QString withoutAccessKey(const QString& caption);

} // namespace tavelorn
