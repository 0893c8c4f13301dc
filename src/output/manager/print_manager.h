#pragma once

#include "output/manager/catalogue.h"
#include "output/manager/manager_window.h"
#include "platform/report/pages.h"
#include "platform/report/printer.h"

namespace tavelorn {

class Timer;
struct PrintJob;

namespace report {
class PageSheet;
}

/// What a print run of the print manager produces (`typ_tisku`): the numbers that the data knows.
enum class PrintOutput {
    Preview = 0,
    Printer = 1,
    Tiff = 10,
    TiffAdded = 11, ///< pages added to an existing TIFF file
    Html = 20,
    Xml = 21,
    Pdf = 50,
    Rtf = 60,
};

/// The print manager ("Správce tisku"): finds a report in the catalogue, shows the first page of the chosen
/// variant at once, and prints it to a printer or into a PDF, TIFF, HTML, XML or RTF file. It is made with a
/// report code, the alias of the data, a condition, the public name to take and whether to write a PDF at
/// once, without showing itself. Shown, it waits as a modal window does.
class tisk8 : public PrintManagerWindow {
public:
    tisk8(QString report, QString alias, QString condition, QString name, bool asPdf);
    ~tisk8() override;

    /// One print run with the current output; `first` marks the run that the window's start makes.
    void tiskni(bool first = false);
    /// Chooses a variant of the list, as a double click on it does: a new preview of it and its chain.
    void chooseVariant(int index);

    PrintOutput output() const { return typ_tisku; }
    /// The pages of the preview; none before one is rendered.
    const report::Document& pages() const { return preview_; }
    /// From 1; 0 while there is no page.
    int currentPage() const { return akt_strana; }
    int pageCount() const { return max_strana; }
    void goToPage(int page);
    /// The codes of the layouts that a print prints, in order.
    const QStringList& job() const { return multirepo; }
    /// The variant chosen; empty while none is.
    const QString& variant() const { return report_sb; }
    /// The alias of the data that it was made to print, which a report's formulas may select again.
    const QString& dataAlias() const { return aktsoubor; }

private:
    Layout layout() override;
    bool init() override;
    void whenClosed() override;
    /// The report generator that made it stays the active object for the report data generators.
    bool namesActiveObject() const override { return false; }

    Layout variantList();
    Layout outputChoice();
    Layout previewPanel();
    Layout buttons();

    void takeVariant(const ReportVariant& variant);
    void takeOutputKind();
    bool toFile() const { return vystup == 2; }
    bool mailsOutput() const;
    bool offersSignature() const;

    void runBeforePrint(bool first);
    void produce(const PrintJob& job);
    report::Document rendered(const PrintJob& job);
    void renderPreview(const PrintJob& job);
    void printOutput(const PrintJob& job);
    void writePdfOutput(const PrintJob& job);
    void writeTiffOutput(const PrintJob& job, bool adding);
    void writeFileOutput(const PrintJob& job, const QString& extension);
    void mail(const QString& file, bool temporary);
    QString recipient() const;

    void print();
    void editLayout();
    void switchManager();
    void toggleSavingAttachments();
    void zoomedPreview();

    // Made with
    QString baserepo;  ///< the report code asked for
    QString aktsoubor; ///< alias of the data to print
    QString name_;
    bool asPdf_;

    // The chosen variant and its job
    std::vector<ReportVariant> variants_;
    QString reportcur; ///< alias of the catalogue's rows of the variants
    int chosen_ = -1;
    QString report_sb;     ///< the variant's code
    QString predtiskem;    ///< its formula before printing
    QString potisku;       ///< its formula after printing
    QString typvystupu;    ///< its kind: "R", "L" or other
    QStringList multirepo; ///< the layouts that a print prints

    // The run
    PrintOutput typ_tisku = PrintOutput::Preview; ///< what the next run produces
    report::Document preview_;
    bool hasPreview_ = false;
    int akt_strana = 0; ///< page of the preview shown
    int max_strana = 0; ///< pages of the preview
    report::PageSheet* sheet_ = nullptr;
    report::PrinterList tiskarny; ///< the workstation's printers
    QString aktprint;             ///< the one that prints without the dialog
    bool prepni = false;          ///< the older manager takes over at the end
    bool unsent_ = false;         ///< the run's output was to be mailed and did not go
    bool declined_ = false;       ///< the user chose no file, so the run made nothing
    QString puvali;               ///< the caller's selected alias
    bool certificateUsable_ = false;

    // What the controls show
    int vystup = 1;        ///< 1 the printer, 2 a file
    QString sbtyp = "PDF"; ///< the kind of file
    int strany = 1;        ///< 1 all pages, 2 from odstr to dostr
    int odstr = 1;
    int dostr = 999;
    int labelod = 1;      ///< the first label of the sheet printed on
    bool vychozi = false; ///< straight to the printer, without the dialog
    bool email = false;   ///< a file is mailed after it is written
    bool podpis = false;  ///< a PDF is signed
    bool videt = false;   ///< with a visible signature
    std::optional<bool> savesAttachments_;
};

} // namespace tavelorn
