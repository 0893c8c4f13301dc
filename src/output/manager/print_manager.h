#pragma once

#include "output/manager/catalogue.h"
#include "platform/report/pages.h"
#include "platform/report/printer.h"
#include "ui/windows/mainform.h"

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
class tisk8 : public mainform {
public:
    tisk8(QString report, QString alias, QString condition, QString name, bool asPdf);
    ~tisk8() override;

    /// One print run with the current output; `first` marks the run that the window's start makes.
    void tiskni(bool first = false);
    /// Chooses a variant of the list, as a double click on it does: a new preview of it and its chain.
    void chooseVariant(int index);

    PrintOutput output() const { return typ_tisku_; }
    /// The pages of the preview; none before one is rendered.
    const report::Document& pages() const { return preview_; }
    /// From 1; 0 while there is no page.
    int currentPage() const { return akt_strana_; }
    int pageCount() const { return max_strana_; }
    void goToPage(int page);
    /// The codes of the layouts that a print prints, in order.
    const QStringList& job() const { return multirepo_; }
    /// The variant chosen; empty while none is.
    const QString& variant() const { return report_sb_; }

private:
    Layout layout() override;
    bool init() override;
    void whenClosed() override;

    Layout variantList();
    Layout outputChoice();
    Layout previewPanel();
    Layout buttons();

    void takeVariant(const ReportVariant& variant);
    void takeOutputKind();
    bool toFile() const { return vystup_ == 2; }
    bool mailsOutput() const;
    bool offersSignature() const;

    void runBeforePrint(bool first);
    void produce(const PrintJob& job);
    void renderPreview(const PrintJob& job);
    void printOutput(const PrintJob& job);
    void writePdfOutput(const PrintJob& job);
    void writeTiffOutput(const PrintJob& job, bool adding);
    void writeFileOutput(const PrintJob& job, const QString& extension);
    void mail(const QString& file, bool temporary);
    QString recipient() const;

    void print();
    void finish();
    void zavrit();
    void editLayout();
    void switchManager();
    void toggleSavingAttachments();
    void zoomedPreview();
    void waitAMoment();

    // Made with
    QString baserepo_;
    QString aktsoubor_;
    QString basefor_;
    QString name_;
    bool asPdf_;

    // The chosen variant and its job
    std::vector<ReportVariant> variants_;
    int chosen_ = -1;
    QString report_sb_;
    QString predtiskem_;
    QString potisku_;
    QString typvystupu_;
    QStringList multirepo_;

    // The run
    PrintOutput typ_tisku_ = PrintOutput::Preview;
    report::Document preview_;
    bool hasPreview_ = false;
    int akt_strana_ = 0;
    int max_strana_ = 0;
    report::PageSheet* sheet_ = nullptr;
    report::PrinterList tiskarny_;
    QString aktprint_;
    int waitcas_ = 0;
    int tisktime_ = 0; ///< milliseconds
    std::unique_ptr<Timer> release_;
    bool prepni_ = false;
    QString puvali_;
    bool certificateUsable_ = false;

    // What the controls show
    int vystup_ = 1;
    QString sbtyp_ = "PDF";
    int strany_ = 1;
    int odstr_ = 1;
    int dostr_ = 999;
    int labelod_ = 1;
    bool vychozi_ = false;
    bool email_ = false;
    bool podpis_ = false;
    bool videt_ = false;
    std::optional<bool> savesAttachments_;
};

} // namespace tavelorn
