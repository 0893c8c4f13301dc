#pragma once

#include "documents/details/instalment_window.h"
#include "documents/framework/basemodul.h"
#include "documents/framework/document_save.h"
#include "documents/framework/item_operations.h"

namespace tavelorn {

/// What a document window is opened with, from the arguments that registers and launchers give its class:
/// public name, module, unit, header alias, document number, read-only, receipt, source document, caller,
/// credit note.
struct DocumentCall {
    QString name;
    QString module;
    QString unit;
    DocumentNumber doklad;   ///< empty for a new document
    bool readOnly = false;   ///< `InCist`
    bool receipt = false;    ///< `InDoStr`
    DocumentNumber source;   ///< `InImport`: a new document is copied from it; a stored one opens for editing
    QString caller;          ///< `InZaklad`: the register to go back to
    bool creditNote = false; ///< a new document from `source` is its credit note (the follow-up "DO")
    QString sourceKey;       ///< the source as given: the whole key when a document is made for an item of it

    static DocumentCall from(std::span<Value> arguments);
    /// The public name of a document's window: its number, or module + unit + eight zeros for a new one.
    static QString windowName(const QString& module, const QString& unit, const DocumentNumber& doklad);
};

/// The decimals of the unit prices that the user sees and types: 3, 4 or 5 under DJCENA3, DJCENA4 or DJCENA5
/// (the most that is granted), else 2.
int unitPriceDecimals(const Unit& unit);
/// A display mask of unit prices with those decimals and thousands apart.
QString unitPriceMask(const Unit& unit);

/// The base of every document window (`fvdoklad01` and the others). It holds one EditedDocument, whose
/// header is the window's record(), and gives it the header fields that all documents share, the item grid
/// with its buttons, the save and the close.
///
/// A document class says what it adds:
///
///     class fvdoklad01 : public basedoklad {
///     public:
///         explicit fvdoklad01(const DocumentCall& call) : basedoklad(call) {}
///     private:
///         QString polclass() const override { return "FVPOL"; }
///         Layout headerPages() override;            // its pages of header fields
///         DocumentSaving saving() const override;   // the base's checks and steps, and its own among them
///     };
///
/// Fields are placed with headerField(), which takes the control class that the header's folder registers.
class basedoklad : public basemodul, public DocumentHolder, public InstalmentHolder {
public:
    EditedDocument& document() override { return *document_; }
    bool hasDocument() const { return document_.has_value(); }

    /// The checks before a save (`kontrdata`): 0 accepts, a positive number has been shown as ULOZENI +
    /// number, a negative one refused with its own message. The class's checks are its saving()'s.
    CheckResult kontrdata();
    /// The save button in editing mode: checks, writes, and closes. False when the document stays open.
    virtual bool ulozit();
    /// The edit button in viewing mode: takes the editor's lock and reloads for editing (`dokledit`).
    bool dokledit();

    // The item buttons (`inspol`, `edipol`, `delpol`).
    void inspol();
    void edipol();
    void delpol();
    /// Opens the item window on a new item prepared elsewhere, as quick entry hands over goods that it could
    /// not price; the window closes after its save.
    void openItem(const Record& prepared);
    /// Takes chosen items of another document of the partner into the item copy (`insdokl`), through the
    /// choice of a document of the item table type ("PZHB" or "UCHB"). Not `blocked`, the user may choose
    /// another module, unit and partner than those preset.
    void insdokl(const QString& type, bool blocked = true);

    /// The working copy of the instalment calendar while the document is edited (`xskal`).
    Cursor* instalments() override { return instalments_ ? &*instalments_ : nullptr; }
    /// The window keeps the editor's lock of a document that it was made from, taken by its maker, and gives
    /// it up when it closes, saved or not.
    void holdSourceLock(const DocumentNumber& source) {
        if (std::ranges::find(heldSources_, source) == heldSources_.end())
            heldSources_.push_back(source);
    }
    /// Opens the serial numbers of the item with this key (`scobj`), with the focus on the number.
    void openSerialNumbers(const QString& itemKey);

    /// Whether a field's validation should let the focus go because the user is leaving the window
    /// (`konecclick`). The platform runs no validation while a window closes, so this only says so.
    bool konecclick() const { return isClosing(); }

    bool editace() const { return document_ && document_->editace; }
    bool jencist() const { return document_ && document_->jencist; }
    /// Whether the save button is offered: the document is not read-only, or the unit's EDITUJDO days after
    /// its issue have not passed yet.
    bool maySave() const;
    /// The document was stored by this window at least once.
    bool wasSaved() const { return saved_; }

    const DocumentCall call;
    /// The value that the header field being entered had when its entry began (`puvodni`), shared by all
    /// header fields.
    Value puvodni;

protected:
    explicit basedoklad(DocumentCall call, WithoutModuleRow withoutRow = WithoutModuleRow::Refused);

    /// The stem of the item window classes (`polclass`), such as "FVPOL"; empty for a document without items.
    virtual QString polclass() const { return {}; }
    /// The header's own pages and fields, between the shared fields and the items.
    virtual Layout headerPages() { return {}; }
    /// The item grid (`polozky`) over the rows of shownItems().
    virtual Grid& itemList();
    /// Whether the grid lists a live row of the items: a document whose copy holds rows that the save keeps
    /// on its own, such as a transfer's receipt twins, leaves those out.
    virtual bool listsItem(const Record& /*row*/) const { return true; }
    /// Whether items are typed in, so that the insert button is offered.
    virtual bool offersInsert() const { return true; }
    /// After the insert button was refused with its reason told: a window may say how to mend it.
    virtual void insertRefused() {}
    /// How the item button "Zruš" cancels an item: every test and question by default.
    virtual CancelOptions cancelOptions() const { return {}; }
    /// What stands beside the totals under the grid.
    virtual Layout totals();
    /// Buttons at the left of the bar: the document's actions.
    virtual Layout actions() { return {}; }
    /// The checks and steps of this kind of document.
    virtual DocumentSaving saving() const { return DocumentSaving::standard(); }

    /// Opens what the window reads besides the document (`premetoda`).
    virtual void premetoda() {}
    /// Loads a new document: the base fills the header from the unit and makes empty item copies.
    virtual void nactinova();
    /// Reads the stored document that the window is opened for and says whether it is edited; false, the
    /// user told, when it is not there.
    virtual bool readStored();
    /// Loads the stored document: in editing mode its item copies, else a view of its stored items.
    virtual void nactidata();
    /// After a save that stored the header, before the window closes or goes on.
    virtual void afterSave(const SaveOutcome& /*outcome*/) {}

    /// The caption of the date of issue, which a document may give a meaning of its own.
    virtual QString issueDateCaption() const { return "Datum \\<vystavení"; }
    /// The control class of the date of issue: the issue date's own checks, or none for a document whose date
    /// means something else.
    virtual QString issueDateClass() const { return "dokvystdat"; }
    /// The captions of the document number and of the visible number, which a document may name its own way.
    virtual QString idCaption() const { return "ID dokladu"; }
    virtual QString numberCaption() const { return "Číslo dokladu"; }
    /// The caption of the action button `akce`, which the window offers in viewing mode when offersAction().
    virtual QString akceCaption() const { return "\\<Kontovat"; }
    /// What the action button does; the base has no action of its own.
    virtual void akce() {}
    /// Whether the action button is shown: the class declares `zobrakci`, and what the button leads to is
    /// built.
    virtual bool offersAction() const { return zobrakci; }
    /// Whether the action button, where it is shown, may be pressed.
    virtual bool mayAct() const { return true; }
    /// Whether the base shows who entered the document beside its number; a class that has it on a page of
    /// its own leaves it out.
    virtual bool showsCreator() const { return true; }
    /// Whether the base shows the date of issue; a card that is no issued document leaves it out.
    virtual bool showsIssueDate() const { return true; }
    /// The take-over button (`preber`) and the from-order button (`zobj`), with the shared captions and tool
    /// tips, offered in editing mode.
    Control& takeOverButton(std::function<void()> action);
    Control& fromOrderButton(std::function<void()> action);
    /// Prints the document, when the unit allows it, through the module's print (`dokltisk`).
    void print();

    /// The action button is offered in viewing mode.
    bool zobrakci = false;
    /// After saving a new document, the window stays open with the next new one.
    bool opakovatnovy = false;
    /// A new document is saved this many times, each time as another new document.
    int pocetulozeni = 1;
    /// After saving a new document, an unbalanced posting is told before the print is offered, not after.
    bool postingBeforePrint = false;

    /// A control of the registered class for a header field, editable in editing mode only.
    Layout headerField(const QString& field, const QString& controlClass = {}, bool logical = false);
    Control& headerControl(const QString& field, const QString& controlClass = {}, bool logical = false);
    /// The rows that the item grid shows: the working copy in editing mode, the stored items otherwise.
    std::optional<Cursor>& shownItems() { return shown_; }
    /// The grid shows the working copy again, or the stored items, after they changed.
    void showItems();

    QString captionText() const override;
    Layout layout() override;
    bool initmodul() override;
    void activated(bool firstTime) override;
    void destrmodul() override;
    bool canClose() override;
    /// The hooks reach the document through the window's name, which its maker may change.
    void onRenamed() override;

private:
    /// Runs the routine that a setting of the unit names, where it names one.
    static void runSetting(const QString& setting, const Unit& unit, const std::vector<Value>& arguments);
    /// The application's history of opened documents, which its menu offers again.
    static void addToHistory(const DocumentNumber& document);
    /// In editing mode, the document that lists beside it pick into (`gaktdoklad`).
    void becomeEditedDocument();
    Layout sharedFields();
    Layout itemGrid();
    /// The grid's row becomes the copy's current one, and back.
    void takeSelectedItem();
    /// A new item's window shows `prepared` in place of a blank item, when given.
    void openItemWindow(const QString& key, bool readOnly, const Record* prepared = nullptr);
    /// One pass of a save; false when it stopped and the window stays as it is.
    bool savePass(const DocumentSaving& saving, bool last, SaveOutcome& outcome);
    bool saveThroughServer();
    void unlockDocument();
    void afterNewDocument();
    /// With the right KONTUJ, offers the posting window for a new document whose posting does not balance.
    /// With `waits`, what follows waits until the posting window is closed.
    void offerPosting(bool waits = false);
    /// The change calculator for a cash payment of the amount (`pocitadlo`).
    void showChangeCalculator(Decimal amount);
    /// The save of this window: the class's checks and steps, with the serial numbers opened on a refusal of
    /// KONTRSC and the instalments written after the long texts (`saveskal`).
    DocumentSaving windowSaving();
    void makeInstalmentCopy();
    /// Shows the long texts to formulas and detail windows as `desc1` to `desc37`.
    void exposeLongTexts();

    std::optional<EditedDocument> document_;
    std::optional<Cursor> shown_;
    std::optional<Cursor> instalments_;
    bool saved_ = false;
    bool locked_ = false;
    std::vector<DocumentNumber> heldSources_;
};

} // namespace tavelorn
