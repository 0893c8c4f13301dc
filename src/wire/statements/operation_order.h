#pragma once

#include "core/context/unit.h"
#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/document_number.h"
#include "platform/tables/cursor.h"
#include "platform/values/field.h"
#include "wire/statements/plants.h"

#include <functional>
#include <optional>
#include <vector>

namespace tavelorn {

/// A part of an issue drawn from one batch of its code.
struct BatchTake {
    QString batch;
    Decimal quantity;
};

/// An input issued from the layers of its code at a location (the operation's when empty): the batches'
/// texts and how much of each.
struct LayerIssue {
    QString code;
    QString location;
    Decimal quantity;
    std::vector<BatchTake> batches;
    /// The stock cannot give it yet: it is ordered whole, and nothing of it is permitted.
    bool ordered = false;
};

/// One operation of a plant as a production order: the input issued from a batch, the output received.
struct OperationOrder {
    Plant plant;
    QString location;
    /// The statement's date, the working date of the order's save: the order and its items are dated by it,
    /// or by today for a user who keeps to today.
    Date date;
    QString product;       ///< the output code
    QString productSerial; ///< the output's specification text, the serial text of what is received
    Decimal quantity;      ///< received, and issued of the input in the same weight
    Decimal pieces;
    QString input;
    QString batch; ///< the input's specification text, the serial text of the layer it is issued from
    /// The input waits permitted for its issue: its batch text is not one that the pages write.
    bool withoutDirectIssue = false;
    /// The header's fields that the plant's kind of operation adds to those of every operation.
    Changes header;
    /// The output is only ordered: it comes back later and is received by a save of its own.
    bool receivedLater = false;
    /// The weight of the input issued, when it is not that of the output (pieces counted by weight).
    std::optional<Decimal> issued;
    /// The layers that the issue is drawn from, when it takes more than the one batch.
    std::vector<BatchTake> takes;
    /// What the chosen batch holds at the location, when the page leaves the rest of the issue to the user:
    /// the batch gives what it holds, further batches are picked in the serial window, and what no batch
    /// covers is ordered rather than permitted.
    std::optional<Decimal> batchHeld;
    /// The stock cannot give the input yet: it is ordered whole, from no batch.
    bool inputOrdered = false;

    Decimal issuedWeight() const { return issued.value_or(quantity); }
    /// An operation of several inputs issues these, each wholly permitted, in place of `input` and `batch`.
    std::vector<LayerIssue> issues;
};

/// Why the plant's production unit cannot take an operation's order, as a message of the group QVT; 0 when
/// it can.
int unitRefusal(const Plant& plant);
/// The plant's production unit; nothing when the firm has no such unit.
std::optional<Unit> productionUnit(const Plant& plant);

/// Whether the order is still stored in the plant's production unit.
bool orderStands(const Plant& plant, const DocumentNumber& number);

/// How the save of an operation's order ended.
struct OrderSave {
    /// The order's checks accepted it; when they refused, they have told the user, and nothing was written.
    bool checked = false;
    /// Empty when the order could not be written after its checks.
    DocumentNumber number;
};

/// What is written together with an operation's order, in the transaction of its header, given the order's
/// number: the statement row, so that the row and its order, with its stock moves, are stored together or
/// neither is.
using WithOrder = std::function<void(const DocumentNumber& order)>;

/// Saves the order as a new document of the plant's unit without a window, once its checks accept it, and
/// `withOrder` with it. An item that cannot be written takes back the whole order, and `withOrder` with it.
OrderSave saveOperationOrder(const OperationOrder& operation, const WithOrder& withOrder = {});

/// Corrects the order of a statement that is saved already, under the order's edit lock: its product, the
/// weight and the pieces. The issue of the same input at the same location takes the new weight, keeping the
/// batches it was drawn from (each of several `issues` its own need, permitted or ordered again as the stock
/// can give it); the product's head row takes the pieces, and its quantity follows the header through the
/// order's own checks. `withOrder` is written with it, as in saveOperationOrder(). When the order
/// is not there, is held by another user or its checks refuse, nothing is written and the user has been told
/// why.
OrderSave correctOperationOrder(const DocumentNumber& number, const OperationOrder& operation,
                                const WithOrder& withOrder = {});

} // namespace tavelorn
