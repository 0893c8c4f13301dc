#pragma once

#include "platform/forms/layout.h"
#include "platform/forms/lists/items.h"
#include "platform/formula/variables.h"
#include "platform/values/decimal.h"
#include "wire/statements/operation_order.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace tavelorn {
class ComboBox;
}

namespace tavelorn {

/// How a page tells that a weight is more than its batch holds: the message of the group QVT when it is more
/// than all batches of the code hold, and when it is only more than the chosen one's.
struct ShortageMessages {
    int aboveAll = 3;
    int aboveBatch = 4;
};

/// The input of a page that takes one batch of wire: its kind, diameter, grade or winding and the batch
/// chosen from the receipt layers of the plant's location, with what is left of that batch (`idisp`) and of
/// all batches of the code (`icdisp`). The lists are built when their control gets the focus.
class InputMaterial {
public:
    /// `location` answers the location that the lists and the check read.
    explicit InputMaterial(std::function<QString()> location, ShortageMessages shortage = {});

    /// The rows of the input group, from the kind to what is available.
    std::vector<Row> rows();

    /// Kind, diameter field and, for rod, the grade, otherwise the winding, without blanks.
    QString code() const;
    /// The code with the rest that the chosen batch's layer carries after it.
    QString stockCode() const { return code() + rest_; }

    /// Says what the entered weight leaves short; it only warns.
    void checkWeight(Decimal weight) const;
    /// Tells and answers true for a diameter of 100 mm or more or no weight. What the chosen batch lacks is
    /// picked in the serial window when the order is made.
    bool refuses(Decimal weight) const;
    /// What the chosen batch holds at the location; 0 when none is chosen.
    Decimal held() const;
    /// Fills the fields from a saved statement's input code and batch text.
    void load(const QString& code, const QString& batch);
    void clear();

    QString idruh, ijakost, inavin, iprovedeni;
    Decimal iprumer, idisp, icdisp;

private:
    void takeBatch(ComboBox& combo);

    std::function<QString()> location_;
    ShortageMessages shortage_;
    QString rest_;
};

/// The kinds of `druhy` that the user may have: kind and description.
Items materialKinds();
/// What the receipt layers of a code at a location still hold of a batch.
Decimal heldInBatch(const QString& location, const QString& code, const QString& batch);
/// What the stock state of a code at a location can still give: in stock, less what is permitted and blocked
/// for issue; 0 without a state.
Decimal availableAt(const QString& location, const QString& code);
/// What an issue that draws on the layers keeps in view beside its code and quantity.
struct LayerDraw {
    /// The layers of the batches whose text begins so are drawn on first; none when empty.
    QString first;
    /// What the earlier rows of the same save have drawn of each layer, which this draw adds its part to;
    /// none when the rows' orders are saved one by one.
    std::map<RecordNumber, Decimal>* drawn = nullptr;
};

/// The batches that an issue of the quantity draws on: the open receipt layers of the code at the location,
/// in the order they were stored (oldest first), each batch's text once with all that is taken of it. Less
/// than the quantity when the layers hold less.
std::vector<BatchTake> layersFor(const QString& location, const QString& code, Decimal quantity,
                                 const LayerDraw& draw = {});
/// The same for a card that keeps serial numbers; nothing for another.
std::vector<BatchTake> batchesFor(const QString& location, const QString& code, Decimal quantity);

/// The rows of one save that take from the batches of a location: each may take only what the rows before
/// it have left of its batch.
class BatchClaims {
public:
    explicit BatchClaims(QString location) : location_(std::move(location)) {}
    /// Claims the weight and answers true when what is left of the batch holds it.
    bool take(const QString& code, const QString& batch, Decimal weight);
    /// Lends `zasoba`, what a refusal of the weight tells of the batch: what is left of it after the claims.
    Scope shortage(const QString& code, const QString& batch) const;

private:
    QString location_;
    std::map<std::pair<QString, QString>, Decimal> taken_;
};

} // namespace tavelorn
