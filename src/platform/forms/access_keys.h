#pragma once

#include <QChar>
#include <QSet>
#include <QString>

#include <map>
#include <vector>

namespace tavelorn {

class Control;
class Window;

/// Which letter each caption of a window answers to with Alt: only one that a Czech keyboard types with a key
/// of its own, never one reached through a dead key. No letter serves two captions, and none that
/// the menu bar at hand uses while another will do. A caption keeps the letter that its "\<" marks unless a
/// caption declared before it or the menu bar has it; it then takes the next free letter of its own. Without
/// one it keeps its own letter over the bar's, as the window's keys come before the bar's (the bar then opens
/// from F10), and when a caption of the window has that too it has no access key. Buttons come first, then
/// the tabs of pages, which are always in view, and every caption that can keep its own letter does, before
/// the others look for theirs. So a window that is reshaped, or a bar that gains a pad, never ends with a key
/// that does two things.
class AccessKeys {
public:
    /// Over the visible controls of the window, in the declared order.
    static AccessKeys of(Window& window);

    /// The caption, part `part` of the control's access captions, with "\<" before its letter, if any.
    QString keyed(const Control& control, int part, const QString& caption) const;
    /// In lower case; null when the caption has no access key.
    QChar letterOf(const Control& control, int part) const;
    /// All given in the window, in lower case.
    const QSet<QChar>& letters() const { return given_; }
    /// Those of the menu bars at hand, which the window's captions leave to them where they can.
    const QSet<QChar>& barLetters() const { return reserved_; }
    /// The letters of the bars at hand beside the window now.
    static QSet<QChar> barLettersBeside(Window& window);

private:
    struct Caption {
        const Control* control;
        int part;
        QString plain;    ///< without its marker
        qsizetype marked; ///< the place of the letter that it asks for
    };
    /// Whether a letter may be taken over the bar's.
    enum class Over { None, Bar };
    /// False when the letter at the place is not free.
    bool take(const Caption& caption, qsizetype place, Over over = Over::None);
    void share(const std::vector<const Caption*>& displaced, const std::vector<const Caption*>& fields);

    QSet<QChar> reserved_;
    QSet<QChar> given_;

    struct Given {
        qsizetype place; ///< in the caption without its marker
        QChar letter;
    };
    std::map<std::pair<const Control*, int>, Given> places_;
};

/// The letters that the entries of a menu mark, in lower case: of the bar, those of its pads.
QSet<QChar> accessLettersOfMenu(const QString& menuName);

} // namespace tavelorn
