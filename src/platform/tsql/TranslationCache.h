#pragma once

#include "platform/tsql/Translator.h"

#include <QHash>
#include <QString>
#include <memory>

namespace tsql {

// The translations of the texts an engine ran lately, by their exact text;
// emptied whole when it grows past a thousand, and by the engine when its
// schema changes.
class TranslationCache {
public:
    std::shared_ptr<const Translation> find(const QString& text) const
    {
        const auto it = kept_.constFind(text);
        return it == kept_.constEnd() ? nullptr : *it;
    }
    std::shared_ptr<const Translation> keep(const QString& text, Translation translation)
    {
        if (kept_.size() > 1024)
            kept_.clear();
        auto shared = std::make_shared<const Translation>(std::move(translation));
        kept_.insert(text, shared);
        return shared;
    }
    void clear() { kept_.clear(); }

private:
    QHash<QString, std::shared_ptr<const Translation>> kept_;
};

} // namespace tsql
