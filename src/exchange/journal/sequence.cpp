/*
 * Reads and updates the quoted list of applied batch keys. Batches are ordered by what CASJEDINE
 * gives for their keys, not by their place in the list.
 */
#include "exchange/journal/sequence.h"

#include "core/identifiers.h"

namespace tavelorn {
namespace {

QString quoted(const QString& key) {
    return u'"' + key + u'"';
}

} // namespace

QStringList sequenceKeys(const QString& impno) {
    QStringList keys;
    const QStringList pieces = impno.split(u'"');
    // Splitting at the quotes puts the keys at odd positions: "K1""K7" gives an empty piece, K1,
    // an empty piece, K7 and an empty piece. A last key without its closing quote is left out.
    for (qsizetype i = 1; i < pieces.size(); i += 2) {
        if (i + 1 < pieces.size())
            keys << pieces[i];
    }
    return keys;
}

bool isOlderBatch(const QString& impno, const QString& batch) {
    const QStringList keys = sequenceKeys(impno);
    if (batch.isEmpty() || keys.contains(batch))
        return false;
    const QString time = CASJEDINE(batch);
    return std::ranges::any_of(keys, [&](const QString& key) { return CASJEDINE(key) > time; });
}

QString withBatch(const QString& impno, const QString& predecessor, const QString& batch, int width) {
    QString list = impno.trimmed();
    if (list.contains(quoted(batch)))
        return list;
    // With "K1""K7" in the list, batch K8 after K7 gives "K1""K8", so the other chain keeps its
    // key.
    if (!predecessor.isEmpty() && list.contains(quoted(predecessor)))
        return list.replace(quoted(predecessor), quoted(batch));
    list += quoted(batch);
    while (list.size() > width) {
        const QStringList keys = sequenceKeys(list);
        const auto oldest = std::ranges::min_element(
            keys, [](const QString& a, const QString& b) { return CASJEDINE(a) < CASJEDINE(b); });
        // The 2 covers the key's quotes.
        list.remove(list.indexOf(quoted(*oldest)), oldest->size() + 2);
    }
    return list;
}

bool leadsBack(const QString& impno, const QStringList& laterPredecessors) {
    const QStringList keys = sequenceKeys(impno);
    if (keys.isEmpty())
        return true;
    // If the first key's time is 5, predecessors at 3 and 5 lead back, while 3 and 6 do not.
    const QString first = CASJEDINE(keys.first());
    for (const QString& key : laterPredecessors) {
        const QString time = CASJEDINE(key);
        if (time == first)
            return true;
        if (time > first)
            return false;
    }
    return false;
}

} // namespace tavelorn
