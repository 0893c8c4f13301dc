#pragma once

#include "platform/forms/color.h"

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace tavelorn {

enum class MessageIcon { None, Information, Question, Warning, Stop };
enum class Answer { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

struct Message {
    QString text; ///< plain; a carriage return, a line feed or both end a line
    QString title;
    MessageIcon icon = MessageIcon::Information;
    std::vector<Answer> buttons = {Answer::Ok};
    std::optional<Answer> defaultButton; ///< the first one when not given

    /// The answer of a box that is closed without one: the most cautious that it offers.
    Answer dismissal() const;
};

struct LineRequest {
    QString prompt;
    QString title;
    QString text;
    bool hidden = false; ///< as for a password
};

struct FileRequest {
    enum Kind { Open, Save, Folder };

    Kind kind = Open;
    QString title;
    QString path;       ///< the folder to start in, or the file to propose; a bare name is proposed in the
                        ///< user's documents folder
    QString extensions; ///< "xml;txt"; a file saved without one gets the first
};

struct TextRequest {
    QString title;
    QString text;
    bool readOnly = false;
};

/// Every question to the user passes through here, so that an unattended run or a test can answer it.
/// All that waits for an answer throws Error inside a transaction.
class Prompter {
public:
    virtual ~Prompter() = default;

    Answer ask(const Message& message);
    /// Nothing when the user cancels, here and below.
    std::optional<QString> askLine(const LineRequest& request);
    /// The path in the form in which installations store it; a folder ends with its separator.
    std::optional<QString> askPath(const FileRequest& request);
    std::optional<Color> askColor(Color initial);
    /// The plain text editor or viewer. Gives the text when the user saves it, with the line ends it came
    /// with.
    std::optional<QString> editText(const TextRequest& request);

    /// Shows a transient notice and returns at once. It goes with the next notice, key or click, or after
    /// `timeout` when that is not zero.
    void notify(const QString& text, std::chrono::milliseconds timeout = {});
    /// The same, but returns when the notice has gone, with the character typed if a key ended it.
    QString notifyAndWait(const QString& text, std::chrono::milliseconds timeout = {});
    virtual void clearNotice() = 0;

private:
    virtual Answer showMessage(const Message& message) = 0;
    virtual std::optional<QString> showLineDialog(const LineRequest& request) = 0;
    virtual std::optional<QString> showFileDialog(const FileRequest& request) = 0;
    virtual std::optional<Color> showColorDialog(Color initial) = 0;
    virtual std::optional<QString> showTextEditor(const TextRequest& request) = 0;
    virtual QString showNotice(const QString& text, std::chrono::milliseconds timeout, bool wait) = 0;
};

/// The one installed last. The Desktop installs one that shows dialogs. With none, notices go to the log and
/// a question throws Error.
Prompter& prompter();

/// Installs a prompter for a scope.
class PrompterScope {
public:
    explicit PrompterScope(Prompter& prompter);
    PrompterScope(const PrompterScope&) = delete;
    PrompterScope& operator=(const PrompterScope&) = delete;
    ~PrompterScope();

private:
    Prompter& prompter_;
};

} // namespace tavelorn
