#pragma once

#include "core/context/unit.h"

#include <optional>
#include <vector>

namespace tavelorn {

// A mailing is a run of cards sent out with letters. The plant takes it in as a received order of OP01 or
// OP04, each kind of mailing one of its stock items whose code begins with "M", whose components are what one
// piece of the mailing needs and whose ZEME tells the kind apart within the order's project. Each kind is made
// by a production order of VY04, found later by its S/N: the project and the suffix.

/// The received orders that mailings are taken in by.
bool isMailingOrder(const DocumentNumber& order);

/// A kind of mailing of a received order.
struct MailingType {
    QString cislopz; ///< the item's key on the received order
    QString kod;
    QString popis;
    QString zeme;    ///< the suffix of the S/N
};

/// The received order's mailing types, in the order of their keys.
std::vector<MailingType> mailingTypes(const Unit& orders, const DocumentNumber& order);

/// What one piece of a mailing type needs of a material.
struct MailingComponent {
    QString kod;
    QString popis;  ///< the stock item's description, or the code when the item is not in the list
    QString koment; ///< the component's specification text
    Decimal perPiece;
    bool known = false; ///< the stock item list has the code
};

/// Which of a mailing type's live components an order takes.
enum class TiedComponents {
    Left,  ///< only those not yet tied to an invoice, as when every type of the order is made at once
    Taken, ///< also those tied to one, as when one type is made and its list shown to be adjusted
};

/// The mailing type's live components, in the order of their keys; a cancelled one is never a component.
std::vector<MailingComponent> mailingComponents(const Unit& orders, const QString& itemKey,
                                                TiedComponents tied = TiedComponents::Left);

/// A material line of a mailing's production order.
struct MailingMaterial {
    QString kod;
    QString popis;
    Decimal mnoz;
};

/// The materials of `quantity` pieces of the mailing type: one line per live component not yet tied to an
/// invoice, described by its specification text or else by the stock item.
std::vector<MailingMaterial> mailingMaterials(const Unit& orders, const QString& itemKey, const Decimal& quantity);

/// The S/N of a mailing's production order: the project and the suffix, each trimmed, joined by one blank.
QString mailingSerial(const QString& project, const QString& suffix);

/// The location of the mailing orders' material lines: VYMAILLOK of VY04, else "SD".
QString mailingLocation(Database& firm);

struct MailingOrder {
    MailingType type;
    Decimal quantity;
    QString project;
    std::vector<MailingMaterial> materials;
};

/// Makes and saves the production order of VY04 for one mailing type, with the production order's own checks,
/// and only once it is saved raises the mailing type's item on the received order by the quantity. The unit's
/// setting `bezdod` is read and never written. The number of the saved order, or none when its save refused.
std::optional<DocumentNumber> makeMailingOrder(Database& firm, const MailingOrder& mailing);

} // namespace tavelorn
