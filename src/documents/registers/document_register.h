#pragma once

#include "documents/framework/basemodul.h"
#include "documents/registers/document_import.h"
#include "documents/registers/register_filter.h"
#include "ui/grids/maingrid.h"

namespace tavelorn {

class dokllock;

/// The captions of the filter panel's three ticks.
struct FilterCaptions {
    QString number = "Dokladu od";
    QString partner = "Partnera";
    QString date = "Data zadání od";
};

/// The register `evmodul` of a document module: the headers of one unit, narrowed by visible number, partner
/// and issue date, from which documents are opened, made, printed and blocked. Registers of particular
/// modules derive from it and add lower pages and buttons.
class evmodul : public basemodul {
public:
    evmodul(const QString& name, const QString& module, const QString& unit);

    /// The class of the unit's document windows.
    QString doklwin;
    /// The report menu.
    QString menupop;
    /// The condition over the headers, as the list shows them.
    Formula dofiltr;
    /// The key formula of the ledger's tag DOKLAD, by which lower pages find a document's postings.
    QString kohbexpr;
    /// The filter panel.
    RegisterFilter filter;

    /// Shows the module's report menu, the pop-up of its type `menupop` (`doklmenu`).
    virtual void doklmenu();

    void ulozjedn() override;
    /// Rebuilds the condition from the filter panel and lists the headers anew.
    virtual void genfiltr();
    /// Lists the headers by the present condition.
    virtual void nastavsql();
    /// Opens a new document of the unit; one per unit is open at a time.
    virtual void doklins();
    /// Opens the document whose number begins the field of the current row of `rows`.
    void dokledit(const Cursor& rows, const QString& field = "DOKLAD");
    /// Switches the register to another unit of its module.
    virtual void seljedn(const QString& unit);
    /// Blocks the selected document against editing, or releases it.
    void selpol();

    /// What the list shows; it stands on the selected row.
    Cursor& doklady() { return *rows_; }
    /// The selected document's number, empty without one.
    DocumentNumber selected() const;
    /// Brings the header table to the selected document. False, after telling the user, when there is none.
    bool findSelected();
    /// Whether this version has the unit's document window.
    bool opensDocuments() const;
    /// Selects the document in the list; false when the list does not show it.
    bool goToDocument(const DocumentNumber& number);

    /// Imports a file chosen by the user through the import routine of that name (`importdokl`), which is
    /// given the file's path and the import: it fills the working copy, which is checked and then saved as
    /// documents of the unit. A result other than 0 is the IMPORT message that the user is shown, and then
    /// nothing is saved. The file itself is only read.
    void importdokl(const QString& routine);

protected:
    Layout layout() override;
    bool initmodul() override;
    void activated(bool firstTime) override;
    void whenDeactivated() override;

    /// The caption of the first new-document button and what it does; registers with two kinds of new
    /// document replace both.
    virtual Layout newButtons();
    /// The button that opens a new document of the unit, under a register's own caption.
    Layout newDocumentButton(const QString& caption);
    /// Buttons after those of every register.
    virtual Layout actions() { return {}; }
    /// Pages of the rows that belong to the selected document.
    virtual Layout lowerPages() { return {}; }
    /// Restricts the lower pages to the selected document.
    virtual void aktnadpis() {}
    /// Rights and settings that enable buttons, read again on a unit change.
    virtual void readRights();

    /// Whether the import routine of that name reads a file that the user chooses first; a routine that
    /// makes its rows from the firm's own documents reads none.
    virtual bool importReadsFile(const QString& /*routine*/) const { return true; }
    /// The working copy and the progress of one import (`pripravimport`).
    virtual std::unique_ptr<DocumentImport> pripravimport();
    /// Whether the filled working copy may be saved (`kontrimport`); it may drop rows.
    virtual bool kontrimport(DocumentImport&) { return true; }
    /// What the user is told when the routine read the file and left no row.
    virtual void importedNothing(DocumentImport&) {}
    /// Saves every row of the working copy (`ulozimport`).
    virtual void ulozimport(DocumentImport& import);
    /// Tells what the import did, once the list shows it.
    virtual void importEnded(DocumentImport&) {}
    /// How one imported row is written: without checks, its header posted; the accounting register adds its
    /// payment line (`ulozakce`).
    virtual DocumentSaving importSaving() const;

    /// Moves the register to a unit of another module, as a unit change does: the filter starts anew from
    /// the unit's settings and the list shows its documents. False when the module has no such unit.
    bool switchModule(const QString& module, const QString& unit);
    /// What follows a change of unit: the filter's defaults, the rights, the list's columns and rows.
    void takeUnit();

    /// Opens a new document of the unit, of the unit's second direction when `receipt`, from a source.
    void openNew(bool receipt, const DocumentNumber& source = {});
    /// The name under which the unit's new document is open.
    QString newDocumentName() const;

    /// The condition that the filter panel gives; registers whose headers are not documents replace it.
    virtual Formula filterCondition() const;
    /// For a register whose headers are selected by other fields than number, partner and issue date.
    FilterCaptions filterCaptions;

    maingrid& grid() const { return *grid_; }
    /// "#" and another module for a register whose headers live in that module's tables.
    QString gridModul;
    /// The table word of the list's grid definition, for a module whose headers are not `SYPOHB`.
    QString gridWord = "POHB";
    bool mayInsert = false;
    bool mayPrint = false;

private:
    void setHelpTopic();
    QString gridModule() const;
    void applyDefaults();
    void findLedgerKey();
    void chooseUnit();
    void print();
    QString sortField() const;
    QString gridVariant() const;
    Layout lockButton();
    Layout tasksButton();

    std::optional<Cursor> rows_;
    maingrid* grid_ = nullptr;
    QString helpTopic_;
    /// The lock button of the layout.
    dokllock* lock_ = nullptr;
};

/// The key formula of the ledger's tag DOKLAD in a firm's accounting set.
QString ledgerDocumentKey(const Unit& unit);

} // namespace tavelorn
