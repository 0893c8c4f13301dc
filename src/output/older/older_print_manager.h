#pragma once

#include "output/manager/catalogue.h"
#include "output/manager/manager_window.h"
#include "platform/report/pages.h"

namespace tavelorn {

class Timer;
struct PrintJob;

/// An output kind of the older print manager: a row of the value list PRINT, or the HTML that it adds.
struct OlderOutputKind {
    QString code;  ///< "A" the chosen printer, "B" a text file, "G" RTF, "H" HTML, other: the device named
    QString popis; ///< as stored; a leading backslash marks a row that cannot be chosen
    bool disabled() const { return popis.startsWith(u'\\'); }
    QString caption() const { return disabled() ? popis.mid(1) : popis; }
};

/// The older print manager ("Správce tisku"): one report of the catalogue over a table that the caller has
/// prepared, to a printer, a text file, a device, or an RTF or HTML file made line by line from the layout,
/// split into a file for each value of the group formula SKUP_TISK and mailed where mail is built; a preview
/// on demand, and printing deferred until it closes (TISKNIPO). Made with a report code, the alias of the
/// data and a condition; modal.
class tisk : public PrintManagerWindow {
public:
    tisk(QString report, QString alias, QString condition);
    ~tisk() override;

    /// The variant chosen; empty while none is.
    const QString& variant() const { return aktrepo; }

private:
    Layout layout() override;
    bool init() override;
    void whenClosed() override;
    bool namesActiveObject() const override { return false; }

    Layout choices();
    Layout buttons();

    // What the window shows
    void takeVariant(int index);
    void chooseVariant();
    void applyLayoutKind();
    void takeOutputKind();
    bool outputChosen(int index);
    const OlderOutputKind* outputKind() const;
    bool isText() const { return typvystupu != u"R" && typvystupu != u"L"; }
    bool writesFile() const { return typout == u"B" || typout == u"G" || typout == u"H"; }
    bool mailsOutput() const;
    void vyber();

    // The outputs (older_outputs.cpp)
    bool variantReady(bool needsLayout) const;
    QString layoutFile() const;
    PrintJob job() const;
    void toFirstRow() const;
    void takePrintedTable();
    QString freshTextFile();
    void prepare();
    void afterPrint();
    void ukazka();
    void print();
    void rtfOutput(bool html);
    void writeOne(const QString& file, bool html, bool temporary);
    void writeGroups(const QString& group, bool html);
    QString unnamedFile(const QString& name, bool html) const;
    void printOutput();
    void printGroups(const QString& group);
    void printDocument(report::Document document);
    void printText();
    bool deferPrint();
    void deferredPrint();
    void sendform(const QString& file, const QString& address, bool automatic, bool temporary);
    QString addressOnRow() const;

    // The buttons
    void editLayout();
    void switchManager();

    // Made with
    QString baserepo;  ///< the report code asked for
    QString aktsoubor; ///< alias of the data to print
    QString puvali;    ///< the caller's selected alias

    // The variants
    std::vector<ReportVariant> variants_;
    QString reportcur; ///< alias of the catalogue's rows of the variants
    int chosen_ = -1;
    QString aktrepo;    ///< the chosen variant's code
    QString typvystupu; ///< its kind: "R", "L" or a text template
    QString predtiskem, potisku;

    // The choices
    QStringList tiskarny; ///< as shown: "- " and the name in capitals
    QStringList printerNames_;
    QString aktprint;
    int kopie = 1;
    std::vector<OlderOutputKind> output_;
    QString typout; ///< the chosen output kind's code
    QString soubor; ///< the file that the user chose
    bool email = false;
    int strany = 1; ///< 1 all pages, 2 from odstr to dostr
    int odstr = 1;
    int dostr = 9999;
    bool dlgtisk = false; ///< through the system's print dialog
    int labelod = 1;
    bool labelShown_ = false;

    // The run
    bool posttisk = false; ///< the printer output waits until the window goes
    bool prepni = false;   ///< the newer manager takes over when it goes
    int mailsAsked_ = 0;   ///< of the files that the run wrote
    int mailsSent_ = 0;
    QString textFile_; ///< the text output of a text template
    QString printed_;  ///< the table that an output prints: the data, or what the formula before it made
};

} // namespace tavelorn
