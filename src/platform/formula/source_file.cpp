/*
 * Ties the loading of a source to the life of a SourceFile object: the constructors compile and
 * load it, and the destructor unloads that same source. Sources read from a path come from a cache
 * shared by the whole process, while those given as text are compiled anew each time. The
 * remaining methods only inspect the compiled functions.
 */
#include "platform/formula/source_file.h"

#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/formula/engine/source.h"

namespace tavelorn {
namespace {

// The text is compared, not the file's time: that counts whole seconds, on another computer's clock.
std::shared_ptr<const Source> compiled(const QString& path) {
    static QHash<QString, std::shared_ptr<const Source>> cache;
    const QString text = readText(path);
    // The file is read before its cache entry is touched, so a failed read adds no empty entry.
    // When the text has changed, only the cache moves on to the new source; a SourceFile made
    // earlier keeps the old one and later unloads exactly that.
    auto& source = cache[resolvePath(path)];
    if (!source || source->text != text)
        source = std::make_shared<const Source>(fileNameOf(path), text);
    return source;
}

} // namespace

SourceFile::SourceFile(const QString& path) : source_(compiled(fullName(path))) {
    loadSource(source_);
}

SourceFile::SourceFile(const QString& name, const QString& text)
    : source_(std::make_shared<const Source>(name, text)) {
    loadSource(source_);
}

SourceFile::~SourceFile() {
    unloadSource(source_);
}

QString SourceFile::fullName(const QString& path) {
    const QString name = path.trimmed();
    // A name without an extension gets one, so "menu" means "menu.PRG"; exists() and the
    // constructor share this and so look for the same file.
    return extensionOf(name).isEmpty() ? name + ".PRG" : name;
}

bool SourceFile::exists(const QString& path) {
    return fileExists(fullName(path));
}

QStringList SourceFile::functionNames() const {
    QStringList names;
    for (const SourceFunction& function : source_->functions)
        names << function.name;
    return names;
}

QStringList SourceFile::calledRoutines() const {
    QStringList names;
    for (const SourceFunction& function : source_->functions)
        names << tavelorn::calledRoutines(function.body);
    names.removeDuplicates();
    // What remains is what the file needs from elsewhere, since its own functions are dropped,
    // even where they call each other.
    names.removeIf([this](const QString& name) { return source_->indexes.contains(nameId(name)); });
    return names;
}

void SourceFile::check() const {
    for (const SourceFunction& function : source_->functions) {
        // A fault is stored with its function and the constructors here do not look at it, so a
        // caller that wants it reported must ask; the first one in file order is thrown.
        if (function.fault)
            throw *function.fault;
    }
}

} // namespace tavelorn
