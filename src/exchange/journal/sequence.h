#pragma once

#include <QStringList>

namespace tavelorn {

// The sequence list of a receiving installation: the batch keys of the last journal batches it applied,
// each in double quotes, one after another ("K1""K7"). A single chain of batches keeps one key in it.

/// The keys of the list, in its order.
QStringList sequenceKeys(const QString& impno);

/// Whether a batch that the list does not hold is older than the newest batch that it does: a file sent
/// before one already applied, which would take rows back to an earlier state.
bool isOlderBatch(const QString& impno, const QString& batch);

/// The list after a batch was applied: the batch takes the place of its predecessor when the list holds that,
/// else it is added. A list that would not fit its field loses its oldest keys, as the newest decide.
QString withBatch(const QString& impno, const QString& predecessor, const QString& batch, int width = 100);

/// Whether the predecessors that a file names after its first unknown one lead back to the list: the first
/// of them whose time is not earlier than that of the list's first key must be that key itself.
bool leadsBack(const QString& impno, const QStringList& laterPredecessors);

} // namespace tavelorn
