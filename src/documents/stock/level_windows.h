#pragma once

#include "documents/details/level_fields.h"
#include "documents/stock/stock_figures.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

class EditedDocument;

/// The levels, the confirmed delivery date and the serial numbers of one request item ("Změna úrovní
/// rezervace"), member `polobj` of a reservation window. It edits a copy of the row, which "Ulož" writes
/// into the document's item copy; the serial marks that the levels move go into the serial copy at once.
class zmenreze : public detform, public LevelWindow {
public:
    explicit zmenreze(QString itemKey);

    Unit levelUnit() override;
    Record& levelItem() override { return record(); }
    Value& levelPuvodni() override { return puvodni_; }
    Cursor* levelSerials() override;

    /// "Ulož": the row into the item copy, marked as changed by this user today.
    void uloz();
    /// "S/N": the serial numbers of a goods item.
    void serialNumbers();

private:
    Layout layout() override;
    bool init() override;
    void whenActivated(bool firstTime) override;

    QString typeText() const;

    QString itemKey_;
    EditedDocument* document_ = nullptr;
    Value puvodni_;
    /// Of the moment of opening, as the user decides on them.
    StockFigures figures_;
};

/// One level for all items of a document at once (`zmenvsreze`): "Zvýšení" or "Snížení rezervace u všech
/// položek". It writes the item copy of its reservation window and closes after one level.
class zmenvsreze : public detform {
public:
    /// `rows`: which items, all when empty; `doklad`: the document whose partner's credit a permit is
    /// checked against, none for no check.
    zmenvsreze(bool raise, RowTest rows, DocumentNumber doklad);

    /// Applies the level (`zmenuroven`); empty lowers to none.
    void zmenuroven(const QString& level);

private:
    Layout layout() override;
    bool init() override;

    bool smerreze_;
    RowTest podminka_;
    DocumentNumber aktdokl_;
    EditedDocument* document_ = nullptr;
    Date pozdat_;
};

} // namespace tavelorn
