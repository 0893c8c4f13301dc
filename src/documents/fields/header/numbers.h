#pragma once

#include "documents/framework/edited_document.h"

namespace tavelorn {

/// Another document of the same module and unit with this visible number; none for 0.
std::optional<DocumentNumber> sameNumber(EditedDocument& doc, Decimal cislodokl);
/// Another document of the unit with this partner's own number from the same partner; none for an empty one.
std::optional<DocumentNumber> samePartnersNumber(EditedDocument& doc, const QString& doklno);
/// Tells the user which document has the number already (DOKLAD 8).
void tellDuplicate(const DocumentNumber& other);

/// The serviced device with this serial number, from the device list of the document: that of the module
/// named by CISLMODUL (else the document's) and the unit named by CISLJEDN (else the current service unit).
/// None when the device is not listed, or the list is not there.
std::optional<Record> findDevice(const EditedDocument& doc, const QString& vcislo);
/// The device list's table stem and set, as the list of devices is opened on them.
std::pair<QString, QString> deviceList(const EditedDocument& doc);
/// The same for a document of the unit.
std::pair<QString, QString> deviceList(const Unit& unit);
/// The header takes the device's type, description, maker, acquiring document, dealer and customer.
void takeDevice(Record& header, const Record& device);

/// The modules whose open documents a bank header may take symbols from, by its accounting side and
/// whether only invoices are wanted (`nevs`); empty for all modules.
QStringList symbolModules(EditedDocument& doc, bool onlyInvoices);
/// What `devcastka` + `devpouzit` − `devuhraz` leaves of a document.
Decimal remainingAmount(const Record& header);
/// The open documents of those modules whose variable symbol begins with `symbol` or is it with leading
/// zeros, by symbol and number; with no symbol, all of them.
std::vector<Record> openDocumentsBySymbol(EditedDocument& doc, const QStringList& modules,
                                          const QString& symbol);
/// The open documents of the header's accounting side whose symbol begins with `typed`, by number.
std::vector<Record> openDocumentsOfSide(EditedDocument& doc, const QString& typed);
/// `plnokno`: the bank header pays the chosen document: its symbols, accounts, name and what remains.
void takeSymbolsOf(EditedDocument& doc, const Record& paid);

/// An item as item lists show it: key, code, description and the quantity signed by its sides.
struct ItemChoice {
    QString key;
    QString kod;
    QString popis;
    Decimal signedQuantity;
};
/// `polaradek`: the stock items of other documents of the same device with the item's code on the other side.
std::vector<ItemChoice> sameDeviceItems(EditedDocument& doc, const Record& item);
/// `polkrodkaz`: the stock items of the document and of its source, but the item itself.
std::vector<ItemChoice> pairableItems(EditedDocument& doc, const Record& item);
/// Points the item of the work copy with `key` back at `item`, marked changed.
void pairWith(EditedDocument& doc, const Record& item, const QString& key);

/// A stock item that a location can still give.
struct StockChoice {
    QString kod;
    QString popis;
    Decimal available;
};
/// `dokpreskod`: the items with free stock at the location whose commodity begins with `commodity`.
std::vector<StockChoice> freeStockAt(const Unit& unit, const QString& location, const QString& commodity);
/// `stav` − `blkvyd` − `povvyd` of the location's state of the item; 0 without one.
Decimal freeStockOf(const Unit& unit, const QString& location, const QString& code);

} // namespace tavelorn
