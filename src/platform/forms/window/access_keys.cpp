#include "platform/forms/access_keys.h"

#include "platform/forms/controls/button.h"
#include "platform/forms/controls/containers.h"
#include "platform/forms/keys.h"
#include "platform/forms/menu.h"
#include "platform/forms/window.h"

#include <algorithm>

namespace tavelorn {
namespace {

constexpr QStringView marker = u"\\<";

/// Whether a Czech keyboard types the letter with a key of its own. Alt with a letter reached through a dead
/// key, as "ó", "ď" or "ň", is a key that no user can press.
bool typedDirectly(QChar letter) {
    static const QString czechKeys = QStringLiteral("ěščřžýáíéúů");
    letter = letter.toLower();
    return letter.isLetterOrNumber() && (letter.unicode() < 128 || czechKeys.contains(letter));
}

/// The places of a caption's other letters in the order in which they are tried: those that begin a word,
/// then the rest; of each, first the plain letters and digits that every keyboard has, then the Czech
/// keyboard's own.
std::vector<qsizetype> candidates(const QString& plain, qsizetype marked) {
    std::vector<qsizetype> places;
    for (const bool wordStarts : {true, false}) {
        for (const bool plainOnes : {true, false}) {
            for (qsizetype place = 0; place < plain.size(); ++place) {
                const QChar character = plain[place];
                const bool startsWord = place == 0 || !plain[place - 1].isLetterOrNumber();
                if (place != marked && typedDirectly(character) && startsWord == wordStarts &&
                    (character.unicode() < 128) == plainOnes)
                    places.push_back(place);
            }
        }
    }
    return places;
}

} // namespace

QSet<QChar> AccessKeys::barLettersBeside(Window& window) {
    QSet<QChar> letters;
    // The main bar is at hand beside any window but a modal one; a window's own bar always.
    if (!window.isModal() && window.kind() == WindowKind::Ordinary)
        letters = accessLettersOfMenu(mainMenu());
    if (!window.menuBar().isEmpty())
        letters += accessLettersOfMenu(window.menuBar());
    return letters;
}

AccessKeys AccessKeys::of(Window& window) {
    AccessKeys keys;
    keys.reserved_ = barLettersBeside(window);
    std::vector<Caption> captions;
    for (Control* control : window.content().all()) {
        if (!control->isVisible() || !control->answersAccessKey())
            continue;
        const std::vector<QString> own = control->accessCaptions();
        for (int part = 0; part < std::ssize(own); ++part) {
            const QString& caption = own[std::size_t(part)];
            const qsizetype marked = caption.indexOf(marker);
            if (marked >= 0 && marked + marker.size() < caption.size())
                captions.push_back({control, part, withoutAccessKey(caption), marked});
        }
    }
    // The window's commands come before its page tabs, which are always in view, and those before its
    // fields. Every caption that can keep the letter it was given does, before another looks for a letter of
    // its own that is still free.
    std::ranges::stable_sort(captions, {}, [](const Caption& caption) {
        return dynamic_cast<const Button*>(caption.control) ? 0
               : Panel::is(caption.control, Panel::Page)    ? 1
                                                            : 2;
    });
    std::vector<const Caption*> displaced, fields;
    for (const Caption& caption : captions) {
        if (!keys.take(caption, caption.marked))
            displaced.push_back(&caption);
        else if (!dynamic_cast<const Button*>(caption.control) && !Panel::is(caption.control, Panel::Page))
            fields.push_back(&caption);
    }
    // Of the captions that look for another letter, the button that closes the window chooses first: every
    // window has one, and a user reaches for its key without looking.
    std::ranges::stable_partition(displaced, [](const Caption* caption) {
        const auto* button = dynamic_cast<const Button*>(caption->control);
        return button && button->isCancel();
    });
    keys.share(displaced, fields);
    return keys;
}

/// As many of the captions as can be get a free letter of their own: one that another has taken is taken
/// back when that one can do with another letter. Only where a caption would be left with no letter at all
/// does a field give up the letter that it asks for, and take another of its own.
void AccessKeys::share(const std::vector<const Caption*>& displaced,
                       const std::vector<const Caption*>& fields) {
    std::vector<const Caption*> all = displaced;
    all.insert(all.end(), fields.begin(), fields.end());
    std::map<QChar, std::size_t> owners;
    std::vector<qsizetype> chosen(all.size(), -1);
    for (std::size_t index = displaced.size(); index < all.size(); ++index) {
        chosen[index] = all[index]->marked;
        owners[all[index]->plain[all[index]->marked].toLower()] = index;
    }
    QSet<QChar> visited;
    bool fieldsMove = false;
    // A field that gives up its letter takes a free one of its own that every keyboard has, and moves no
    // other caption.
    const std::function<bool(std::size_t)> place = [&](std::size_t index) {
        const bool isField = index >= displaced.size();
        for (const qsizetype candidate : candidates(all[index]->plain, all[index]->marked)) {
            const QChar letter = all[index]->plain[candidate].toLower();
            const auto owner = owners.find(letter);
            if (reserved_.contains(letter) || visited.contains(letter))
                continue;
            const bool free = owner == owners.end() && !given_.contains(letter);
            const bool fieldsLetter = owner != owners.end() && owner->second >= displaced.size();
            if (!free && (isField || (fieldsLetter ? !fieldsMove : given_.contains(letter))))
                continue;
            if (isField && letter.unicode() >= 128)
                continue;
            visited.insert(letter);
            if (free || place(owner->second)) {
                owners[letter] = index;
                chosen[index] = candidate;
                return true;
            }
        }
        return false;
    };
    // A field moves only for a caption whose own letter another caption has: one that the bar has it keeps
    // over the bar, below.
    for (const bool moving : {false, true}) {
        fieldsMove = moving;
        for (std::size_t index = 0; index < displaced.size(); ++index) {
            visited.clear();
            const QChar asked = displaced[index]->plain[displaced[index]->marked].toLower();
            if (chosen[index] < 0 && (!moving || given_.contains(asked) || owners.contains(asked)))
                place(index);
        }
    }
    for (std::size_t index = displaced.size(); index < all.size(); ++index) {
        if (chosen[index] != all[index]->marked) {
            given_.remove(all[index]->plain[all[index]->marked].toLower());
            places_.erase({all[index]->control, all[index]->part});
        }
    }
    for (std::size_t index = 0; index < all.size(); ++index) {
        if (chosen[index] >= 0 && (index < displaced.size() || chosen[index] != all[index]->marked))
            take(*all[index], chosen[index]);
    }
    // A caption that has no free letter of its own keeps the one that it asks for, even where the bar has
    // it: while the window is in front its letter comes first, and the bar's pad opens from F10.
    for (std::size_t index = 0; index < displaced.size(); ++index) {
        const Caption& caption = *displaced[index];
        if (chosen[index] < 0 && !given_.contains(caption.plain[caption.marked].toLower()))
            take(caption, caption.marked, Over::Bar);
    }
    // Nor is the button that closes the window left without a key where the window's captions have the
    // letter that it asks for: it takes the first of its own that only the bar has.
    for (const Caption* caption : displaced) {
        const auto* button = dynamic_cast<const Button*>(caption->control);
        if (!button || !button->isCancel() || places_.contains({caption->control, caption->part}))
            continue;
        for (const qsizetype candidate : candidates(caption->plain, caption->marked)) {
            if (take(*caption, candidate, Over::Bar))
                break;
        }
    }
}

bool AccessKeys::take(const Caption& caption, qsizetype place, Over over) {
    const QChar letter = caption.plain[place].toLower();
    if (!typedDirectly(letter) || (over == Over::None && reserved_.contains(letter)) ||
        given_.contains(letter))
        return false;
    given_.insert(letter);
    places_.emplace(std::pair{caption.control, caption.part}, Given{place, letter});
    return true;
}

QString AccessKeys::keyed(const Control& control, int part, const QString& caption) const {
    QString plain = withoutAccessKey(caption);
    const auto found = places_.find({&control, part});
    if (found != places_.end() && found->second.place < plain.size())
        plain.insert(found->second.place, marker);
    return plain;
}

QChar AccessKeys::letterOf(const Control& control, int part) const {
    const auto found = places_.find({&control, part});
    return found == places_.end() ? QChar() : found->second.letter;
}

QSet<QChar> accessLettersOfMenu(const QString& menuName) {
    QSet<QChar> letters;
    const Menu* menu = menuName.isEmpty() ? nullptr : findMenu(menuName);
    if (!menu)
        return letters;
    for (const auto& [number, entry] : menu->entries()) {
        const qsizetype marked = entry.prompt.indexOf(marker);
        if (!entry.isSeparator() && marked >= 0 && marked + marker.size() < entry.prompt.size())
            letters.insert(entry.prompt[marked + marker.size()].toLower());
    }
    return letters;
}

} // namespace tavelorn
