#pragma once

#include "documents/details/serial_numbers.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

class EditedDocument;

/// The serial numbers of one line of a document ("Sériová čísla"), member `scobj` of the document's window
/// set. It edits the document's serial working copy; the document's save writes it.
///
///     window.createDetail<polsc>("scobj", lineKey, false);
class polsc : public detform {
public:
    /// The line is the item of the document's item copy with this key.
    polsc(QString lineKey, bool readOnly);

    /// The checks that the hook table binds to the number and the quantity: `V_SCISLO` and `V_SCMNOZ`.
    bool checkNumber(bool messageBoxes);
    bool checkQuantity(bool messageBoxes);

    /// Appends the row being entered to the copy (`vloz`, Alt+I).
    void addRow();
    /// Cancels the row that the grid stands on.
    void cancelRow();

    const SerialLine& line() const { return line_; }
    Decimal sczbyva() const { return needed() - zadanosc_; }
    Decimal zadanosc() const { return zadanosc_; }
    /// The pieces that may still go out under a number that the list does not offer (`volnych`).
    Decimal volnych;

private:
    Layout layout() override;
    bool init() override;
    Layout numberField();

    SerialEntry entry(bool messageBoxes) const;
    void takeBack(const SerialEntry& entry);
    Decimal needed() const;
    void recount();
    void startRow();
    /// The number list's own part: the quantity a listed number brings, and what may go unlisted.
    bool takeNumber(ComboBox& box);
    Items offered();

    QString lineKey_;
    bool readOnly_;
    EditedDocument* document_ = nullptr;
    SerialLine line_;
    std::optional<Cursor> rows_;
    Value puvodni_;
    Decimal zadanosc_;
    bool nutnesc_ = false;
    bool nutnystav_ = false;
    bool jednosc_ = false;
    bool povolsc_ = false;
    bool listOnly_ = false;
    std::vector<OfferedNumber> offered_;
};

} // namespace tavelorn
