#pragma once

#include "platform/formula/engine/statement.h"

namespace tavelorn {

struct SourceFunction {
    QString name;
    Block body;
    /// Why it did not compile. It is thrown by a call, so that the other functions of the file still work.
    std::optional<FormulaError> fault;

    Value call(std::span<Value> arguments) const;
};

/// A compiled source file.
struct Source {
    Source(const QString& fileName, QString text);

    QString text;
    std::vector<SourceFunction> functions;
    /// Of a name that is defined twice, the last function counts.
    std::unordered_map<NameId, std::size_t> indexes;
};

/// Makes the functions of `source` callable, hiding others of their names, until it is unloaded.
void loadSource(std::shared_ptr<const Source> source);
void unloadSource(const std::shared_ptr<const Source>& source);

/// Null when no loaded source has it. The pointer keeps its source alive.
std::shared_ptr<const SourceFunction> findSourceFunction(NameId name);

} // namespace tavelorn
