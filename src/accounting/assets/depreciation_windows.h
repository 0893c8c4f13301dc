#pragma once

#include "accounting/assets/depreciation_runs.h"
#include "ui/windows/mainform.h"

namespace tavelorn {

/// What both depreciation runs ask: the date, a range of cards and a group.
class DepreciationRunWindow : public mainform {
public:
    /// Runs on the chosen cards (`vypocetodpisu`).
    virtual void vypocetodpisu() = 0;

protected:
    DepreciationRunWindow(const QString& caption, const QString& module);

    bool init() override;
    /// The date, the range and the group, with the run's own fields between the date and the range.
    Layout commonFields(Layout own,
                        const QString& dateCaption = "\\<Datum, ke kterému se má provést výpočet odpisů");
    /// The unit of the target documents, of `udmodul`, and a document of it made by a run of this kind.
    Layout targetDocument(const QString& partner);
    Cursor runDocuments() const;
    Layout runButtons();
    AssetSelection selection() const;
    /// The unit that the run writes into, once the unit and the date are filled; a refusal shows its message.
    std::optional<Unit> checkedTarget() const;

    QString udmodul;
    Date dphdat;
    bool iid = false;
    QString odid, doid;
    bool ikodm = false;
    QString kodm;
    bool notkodm = false;
    /// The asset module's code and current unit, which the range starts with.
    QString rangeStart;
    QString udjednno;
    QString uddoklad;
};

/// "Výpočet daňových odpisů".
class odpisydanove : public DepreciationRunWindow {
public:
    explicit odpisydanove(const QString& module = {});
    void vypocetodpisu() override;

private:
    Layout layout() override;
};

/// "Výpočet účetních odpisů majetku": posts into an accounting document of a unit of `udmodul`.
class odpisymajetku : public DepreciationRunWindow {
public:
    explicit odpisymajetku(const QString& module = {});
    void vypocetodpisu() override;

private:
    Layout layout() override;
    bool init() override;

    int odptyp = 1;
    QString stredisko;
    QString projekt;
};

/// "Změna účtování majetku": moves the cards' balances to the accounts of a new group, or of their own
/// group after its accounts changed, in an accounting document of a unit of `udmodul`.
class zmenamajetku : public DepreciationRunWindow {
public:
    explicit zmenamajetku(const QString& module = {});
    void vypocetodpisu() override;

private:
    Layout layout() override;

    QString novakodm;
};

} // namespace tavelorn
