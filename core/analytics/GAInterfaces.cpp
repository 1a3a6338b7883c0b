/*
 * Keeps the pairs in a plain list searched from the front, so order is preserved and lookups cost
 * a pass over the list.
 */
#include "core/analytics/GAInterfaces.h"

namespace vesko {

NameValueList::NameValueList(std::initializer_list<Pair> pairs) {
    // Uses append, so empty values and repeated names in the braces are kept.
    for (const auto &[name, value] : pairs)
        append(name, value);
}

qsizetype NameValueList::indexOf(const QString &name) const {
    for (qsizetype i = 0; i < m_pairs.size(); ++i) {
        if (m_pairs[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void NameValueList::setValue(const QString &name, const QString &value) {
    const qsizetype i = indexOf(name);
    // With a repeated name only the first pair is replaced or removed.
    if (value.isEmpty()) {
        if (i >= 0)
            m_pairs.removeAt(i);
    } else if (i >= 0) {
        m_pairs[i].second = value;
    } else {
        m_pairs.append({name, value});
    }
}

void NameValueList::append(const QString &name, const QString &value) {
    m_pairs.append({name, value});
}

QString NameValueList::value(const QString &name) const {
    const qsizetype i = indexOf(name);
    // A missing name and an empty value read alike; contains tells them apart.
    return i >= 0 ? m_pairs[i].second : QString();
}

} // namespace vesko
