#pragma once

#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/document_number.h"
#include "wire/statements/plants.h"

namespace tavelorn {

/// One operation of a plant as a production order: the input issued from a batch, the output received.
struct OperationOrder {
    Plant plant;
    QString location;
    Date date;
    QString product;       ///< the output code
    QString productSerial; ///< the output's specification text, the serial text of what is received
    Decimal quantity;      ///< received, and issued of the input in the same weight
    Decimal pieces;
    QString input;
    QString batch; ///< the input's specification text, the serial text of the layer it is issued from
    /// The input waits permitted for its issue: its batch text is not one that the pages write.
    bool withoutDirectIssue = false;
};

/// Why the plant's production unit cannot take an operation's order, as a message of the group QVT; 0 when
/// it can.
int unitRefusal(const Plant& plant);

/// Saves the order as a new document of the plant's unit without a window; the empty number when its checks
/// refused it, which they have told the user.
DocumentNumber saveOperationOrder(const OperationOrder& operation);

} // namespace tavelorn
