#pragma once

#include "documents/details/serial_numbers.h"
#include "documents/details/serial_offer.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

class EditedDocument;

/// The serial numbers of one line of a document ("Sériová čísla"), member `scobj` of the document's window
/// set. It edits the document's serial working copy; the document's save writes it. A receipt takes typed or
/// scanned numbers; an issue of numbered stock offers what the location holds.
///
///     window.createDetail<polsc>("scobj", lineKey, false, false, false);
class polsc : public detform {
public:
    /// `readOnly` lists the stored numbers alone (`jencist`). `fromCopy` (`XPolAli`): the line is the current
    /// row of the document's item copy, where a save or a field stopped on it; the window then closes once
    /// nothing is left to enter, and on closing runs the document's save again unless `neukladatdoklad`.
    polsc(QString lineKey, bool readOnly, bool fromCopy = false, bool neukladatdoklad = false);

    /// The checks that the hook table binds to the number and the quantity: `V_SCISLO` and `V_SCMNOZ`.
    bool checkNumber(bool messageBoxes);
    bool checkQuantity(bool messageBoxes);

    /// "Př\<idat" or "Ulož\<it" (Alt+I): appends the row being entered, or writes the row being changed.
    void addRow();
    /// Cancels the row that the list stands on, after a question.
    void cancelRow();
    /// Permits the row that the list stands on for delivery, or takes the permit back.
    void permitRow();
    /// "\<Skončit": closes when the numbers fit the line.
    void finish();
    /// 1 enters new rows, 2 changes the rows of the list (`rezim`).
    void setMode(int mode);

    const SerialLine& line() const { return line_; }
    bool jednosc() const { return jednosc_; }
    /// The add button's hot key, as a field that took its value sends it.
    void addSoon();
    Decimal sczbyva() const { return sczbyva_; }
    Decimal zadanosc() const { return zadanosc_; }
    const SerialOffer& offer() const { return offer_; }

protected:
    /// `Plain` is the window `polsc02`: it offers no numbers; a typed number and a whole quantity are the
    /// field hooks' of XXSCHB to check, and its sums are plain sums of quantities, whatever the rows'
    /// directions.
    /// `Batches` is the window `polsc1`, in which a save completes the batches of an issue item from the FIFO
    /// layers of its location: modal, over working copies that its caller shares under aliases.
    enum class Style { Offering, Plain, Batches };
    polsc(QString lineKey, bool readOnly, bool fromCopy, bool neukladatdoklad, Style style);
    /// The working copies of `polsc1`: the items, standing on the item, and the serial rows.
    QString itemsAlias;
    QString serialsAlias;
    QString typcisla;

private:
    Layout layout() override;
    bool init() override;
    void whenClosed() override;
    void whenActivated(bool firstTime) override;
    void whenDeactivated() override;
    bool onKey(QKeyCombination key) override;
    Layout numberField();

    bool readItem();
    /// The line, its description and its side, of the item read, for numbers of the kind.
    void takeLine(const QString& kind);
    void readAssemblyHeader();
    void countRows();
    void buildOffer();
    void listColumns();
    /// "Jiné": a number that the material specification gives, for what the line still lacks.
    void otherNumber();
    Items offeredItems() const;
    SerialEntry entry(bool messageBoxes) const;
    void takeBack(const SerialEntry& entry);
    bool takeNumber(ComboBox& box);
    bool checkRowQuantity();
    void startRow();
    /// Lowers an entry of the offer by what a row takes of it, and drops it when nothing is left.
    void spend(size_t entry, Decimal quantity);
    /// In mode 2 the chosen row's number goes back to the offer while the row is changed, and comes back
    /// when another row is chosen.
    void giveBack(const Record& row);
    void takeBackGiven();
    void chooseRow();
    Decimal defaultQuantity() const;
    QString deliveryKey() const;
    bool rowCounts(const Record& row) const;
    bool isRequest() const { return line_.typcisla == u"PZHB"; }
    bool plain() const { return style_ == Style::Plain; }
    bool batches() const { return style_ == Style::Batches; }
    void readCopiedItem();
    void countBatchRows();
    void offerBatches();
    /// The number as the list of the offer shows it.
    QString shown(const OfferedSerial& entry) const;
    /// "\<Edituj" of `polsc1`: writes the row being changed and stays in the fields.
    void editRow();
    void countPlainRows();
    int plainRefusal() const;
    bool mustCoverAll() const;

    QString lineKey_;
    Style style_ = Style::Offering;
    bool readOnly_;
    bool fromCopy_;
    bool neukladatdoklad_;
    EditedDocument* document_ = nullptr;
    std::optional<Unit> unit_;
    /// The working copy of serial rows that the window writes to.
    Cursor* serials_ = nullptr;
    SerialLine line_;
    /// The line's own fields, as the window that opened it has them.
    Record item_;
    QString popis_;
    bool receipt_ = false;
    std::optional<Cursor> rows_;
    Value puvodni_;
    Decimal zadanosc_;
    Decimal sczbyva_;
    /// Whether numbers were missing, or too many, when the window opened: only then does closing it
    /// complete hand back to the save that stopped, which would otherwise stop here again.
    bool missedAtOpening_ = false;
    bool nutnesc_ = false;
    bool nutnystav_ = false;
    bool jednosc_ = false;
    bool povolsc_ = false;
    SerialTracking nulujstlok_ = SerialTracking::None;
    bool layersKeepNumbers_ = false;
    int rezim_ = 1;
    /// The stored quantity of the row being changed in mode 2.
    Decimal storedQuantity_;
    std::optional<RecordNumber> changed_;
    SerialOffer offer_;
    /// The offer's entry that the user picked, for as long as the number is not typed over.
    std::optional<size_t> picked_;
    /// What the row chosen in mode 2 gave back to its entry.
    Decimal givenBack_;
    bool listOnly_ = false;
    bool addPending_ = false;
};

/// The batches of an issue item that a save procedure has put into its caller's working copies ("Sériová
/// čísla", `polsc1`), chosen from the FIFO layers of the item's location until its quantity is covered. The
/// caller shares the item copy, standing on the item, and the serial copy under aliases, shows the window
/// modally and reads the serial copy afterwards, which is left filtered to the rows that are not cancelled.
///
///     Window::create<polsc1>("_scobj", itemKey, "PZHB", itemsAlias, serialsAlias)->showModal();
class polsc1 : public polsc {
public:
    polsc1(const QString& name, QString lineKey, const QString& typ, const QString& itemsAlias,
           const QString& serialsAlias);
};

/// The serial numbers of one line in the plain window "Sériová čísla" (`polsc02`), member `scobj` of the
/// document's window set, with the same modes of inserting and changing rows as `polsc`:
///
///     window.createDetail<polsc02>("scobj", lineKey, false, false, false);
class polsc02 : public polsc {
public:
    polsc02(QString lineKey, bool readOnly, bool fromCopy = false, bool neukladatdoklad = false)
        : polsc(std::move(lineKey), readOnly, fromCopy, neukladatdoklad, Style::Plain) {}
};

/// The serial numbers of a line in the window that the unit's documents use, as member `scobj` of `host`'s
/// window set: the plain `polsc02` where the text setting SCTRIDA names it, else `polsc`. A setting that
/// names any other window is a failure of the set-up, told as such. The arguments are those of `polsc`.
std::shared_ptr<polsc> createSerialWindow(Window& host, const Unit& unit, const QString& lineKey,
                                          bool readOnly, bool fromCopy = false, bool neukladatdoklad = false);

} // namespace tavelorn
