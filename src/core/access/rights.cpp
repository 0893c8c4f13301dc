/*
 * Answers what right or setting the logged-in user has at a place, from the rows of SYPRIS. The
 * typed functions differ only in the type letter they ask with and in how they read the text;
 * storedValue() does the look-up for them. It completes the place from the session, builds a
 * Question and lets the firm's database keep the answer under the question's key. A Question tries
 * the user before the templates and, for each of them, the narrowest level first.
 */
#include "core/access/rights.h"

#include "core/context/unit.h"
#include "handles/sypris.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

struct Level {
    QString unit;
    QString location;

    bool operator==(const Level&) const = default;
};

/// The levels at which one user's rows are tried, narrowest first.
std::vector<Level> levelsOf(const RightPlace& place, const QString& module) {
    const QString unit = place.unit.value_or(session().currentUnit(module));
    const QString location = place.location.value_or(session().currentLocation(module));

    // For unit 01 and location A, both given, the levels are 01/A, 01 alone, then the module. With
    // A from the session they are 01/A and the module.
    std::vector<Level> levels{{unit, location}};
    // A location that only the session supplied does not fall back to its unit.
    if (place.location)
        levels.push_back({unit, {}});
    // A unit given as empty already asks for the module as a whole, so no wider level follows.
    if (!place.unit || !place.unit->isEmpty())
        levels.push_back({});
    // Removing neighbours is enough: the first level can equal the last only when unit and
    // location are both empty, and then a level between them is empty too.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

/// The rows that a look-up tries, in turn: the same pieces ask the same question of the same rows.
struct Question {
    QStringList users;
    QString module;
    std::vector<Level> levels;
    QString type;
    std::optional<QString> list;
    std::optional<QString> right;

    // Must hold everything that answer() reads, or two different questions would share one kept
    // answer. The length before each piece keeps "AB", "C" (2:AB1:C) apart from "A", "BC"
    // (1:A2:BC).
    QByteArray key() const {
        QByteArray key;
        const auto add = [&](const QString& piece) {
            key += QByteArray::number(piece.size()) + ':' + piece.toUtf8();
        };
        for (const QString& user : users)
            add(user);
        key += '|';
        for (const Level& level : levels) {
            add(level.unit);
            add(level.location);
        }
        add(module);
        add(type);
        // An absent list and an empty one seek with different pieces, so the key tells them apart.
        key += list ? 'l' : '-';
        add(list.value_or(QString()));
        key += right ? 'r' : '-';
        add(right.value_or(QString()));
        return key;
    }

    // Users form the outer loop, so a user's own row for the whole module wins over a template's
    // row for the exact location. The first row found ends the search even when its value is
    // blank.
    QString answer(Cursor& rights) const {
        for (const QString& user : users) {
            for (const Level& level : levels) {
                KeyPieces pieces{user, module, level.unit, level.location, type};
                if (list)
                    pieces.push_back(*list);
                if (right)
                    pieces.push_back(*right);
                if (rights.seekKey(pieces))
                    return rights[sypris::val].trimmed();
            }
        }
        return {};
    }
};

/// The stored text of the first row that answers; empty when there is none. Many fields ask for the same
/// rights again and again, so the answer is kept while the rights stay as they are.
QString storedValue(const QString& right, const RightPlace& place, const QString& type) {
    const Session& now = session();
    if (now.gaktjmeno.isEmpty() || (!place.firm && now.gpathf.isEmpty()))
        return {};

    Question question{.users = QStringList(now.gaktjmeno) + now.gvzorpris,
                      .module = upper(place.module.isEmpty() ? now.gmodul : place.module),
                      .type = type};
    question.levels = levelsOf(place, question.module);
    // A right without a list still needs an empty list piece, because the right comes after the
    // list in the key.
    if (!right.isEmpty() || !place.list.isEmpty())
        question.list = upper(place.list).left(4);
    if (!right.isEmpty())
        question.right = upper(right).left(10);
    Database& firm = place.firm ? *place.firm : now.firm();
    const QString table = sypris::table.inSet("00");
    return firm.derivedFrom(table, question.key(), [&] {
        Cursor rights = firm.open(table, "pravo");
        return question.answer(rights);
    });
}

} // namespace

RightPlace placeOf(const Unit& unit) {
    return placeOf(unit, unit.module());
}

// The unit's own number comes first, so a numbered "UC" unit does not turn to its accounting set.
// When no branch applies, `unit` stays unset and the session's is used. The place only points to
// the firm, which must outlive it.
RightPlace placeOf(const Unit& unit, const QString& module) {
    RightPlace place{.module = module, .firm = &unit.firm()};
    if (module == unit.module() && !unit.number().isEmpty())
        place.unit = unit.number();
    else if (module == "SK" || module == "VK")
        place.unit = unit.sets().stock;
    else if (module == "UC")
        place.unit = unit.sets().accounting;
    else if (module == "OB")
        place.unit = unit.partnerUnit();
    return place;
}

bool mayStore(const RightPlace& place, bool present) {
    return Ispris(present ? "EDIT" : "INS", place);
}

// Case counts: "T" and ".T." mean yes, while "t", "A" and an empty text mean no.
bool meansYes(const QString& value) {
    return value.startsWith("T") || value.startsWith(".T.");
}

bool Ispris(const QString& right, const RightPlace& place) {
    return meansYes(storedValue(right, place, "L"));
}

QString IsprisText(const QString& right, const RightPlace& place) {
    return storedValue(right, place, "C");
}

Decimal IsprisNumber(const QString& right, const RightPlace& place) {
    return czech::leadingNumber(storedValue(right, place, "N"));
}

Date IsprisDate(const QString& right, const RightPlace& place) {
    return czech::parseDate(storedValue(right, place, "D")).value_or(Date());
}

// An empty type is read as logical. A letter other than L, N or D gives the stored text of that
// type unconverted.
Value IsprisValue(const QString& right, const RightPlace& place, const QString& type) {
    const QString letter = upper(type.left(1));
    if (letter.isEmpty() || letter == "L")
        return Ispris(right, place);
    if (letter == "N")
        return IsprisNumber(right, place);
    if (letter == "D")
        return IsprisDate(right, place);
    return storedValue(right, place, letter);
}

} // namespace tavelorn
