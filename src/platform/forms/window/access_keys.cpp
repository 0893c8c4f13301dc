#include "platform/forms/access_keys.h"

#include "platform/forms/keys.h"
#include "platform/forms/menu.h"
#include "platform/forms/window.h"

namespace tavelorn {
namespace {

constexpr QStringView marker = u"\\<";

/// The places of a caption's letters in the order in which they are tried: the marked one, then those that
/// begin a word, then the rest; of each, first the plain letters and digits that every keyboard has.
std::vector<qsizetype> candidates(const QString& plain, qsizetype marked) {
    std::vector<qsizetype> places{marked};
    for (const bool wordStarts : {true, false}) {
        for (const bool plainOnes : {true, false}) {
            for (qsizetype place = 0; place < plain.size(); ++place) {
                const QChar character = plain[place];
                const bool startsWord = place == 0 || !plain[place - 1].isLetterOrNumber();
                if (place != marked && character.isLetterOrNumber() && startsWord == wordStarts &&
                    (character.unicode() < 128) == plainOnes)
                    places.push_back(place);
            }
        }
    }
    return places;
}

} // namespace

AccessKeys AccessKeys::of(Window& window) {
    AccessKeys keys;
    // The main bar is at hand beside any window but a modal one; a window's own bar always.
    if (!window.isModal() && window.kind() == WindowKind::Ordinary)
        keys.reserved_ = accessLettersOfMenu(mainMenu());
    if (!window.menuBar().isEmpty())
        keys.reserved_ += accessLettersOfMenu(window.menuBar());
    for (Control* control : window.content().all()) {
        if (!control->isVisible())
            continue;
        const std::vector<QString> captions = control->accessCaptions();
        for (int part = 0; part < std::ssize(captions); ++part)
            keys.take(*control, part, captions[std::size_t(part)]);
    }
    return keys;
}

void AccessKeys::take(const Control& control, int part, const QString& caption) {
    const qsizetype marked = caption.indexOf(marker);
    if (marked < 0 || marked + marker.size() >= caption.size())
        return;
    const QString plain = withoutAccessKey(caption);
    for (const qsizetype place : candidates(plain, marked)) {
        const QChar letter = plain[place].toLower();
        if (letter.isLetterOrNumber() && !reserved_.contains(letter) && !given_.contains(letter)) {
            given_.insert(letter);
            places_.emplace(std::pair{&control, part}, Given{place, letter});
            return;
        }
    }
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
