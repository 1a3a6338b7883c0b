/*
 * Keeps a statement's named parameters as separately allocated objects, so a TParam pointer stays
 * good while the list around it grows. parseFrom builds the list from a SQL text, CreateParam adds
 * single entries, and assignValues carries values over from another list by name.
 */
#include "platform/data/TParams.h"

#include "platform/data/DataErrors.h"
#include "platform/db/SqlParameters.h"

namespace vesko::data {

TParams::TParams(const TParams &other) {
    *this = other;
}

TParams &TParams::operator=(const TParams &other) {
    // Without this check, the clear() below would empty the source as well. Pointers handed out
    // earlier for this list end with that clear().
    if (this == &other)
        return *this;
    m_params.clear();
    for (const auto &p : other.m_params)
        m_params.push_back(std::make_unique<TParam>(*p));
    return *this;
}

TParam *TParams::FindParam(QStringView name) const {
    for (const auto &p : m_params) {
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    }
    return nullptr;
}

TParam *TParams::ParamByName(QStringView name) const {
    TParam *p = FindParam(name);
    if (!p)
        throw DatasetError(QStringLiteral("Parameter '%1' not found").arg(name.toString()));
    return p;
}

TParam *TParams::CreateParam(FieldType type, const QString &name, ParamType paramType) {
    // An existing name keeps its object and its value; only the type and the direction change.
    if (TParam *p = FindParam(name)) {
        p->setDataType(type);
        p->setParamType(paramType);
        return p;
    }
    m_params.push_back(std::make_unique<TParam>(name, type, paramType));
    return m_params.back().get();
}

void TParams::parseFrom(const QString &sql) {
    std::vector<std::unique_ptr<TParam>> next;
    for (const QString &name : sqlParameterNames(sql)) {
        std::unique_ptr<TParam> p;
        for (auto &old : m_params) {
            // Moving the object keeps its address as well as its value. It leaves a null slot
            // behind, hence the test of old.
            if (old && old->Name().compare(name, Qt::CaseInsensitive) == 0) {
                p = std::move(old);
                break;
            }
        }
        if (!p)
            p = std::make_unique<TParam>(name);
        next.push_back(std::move(p));
    }
    m_params = std::move(next);
}

void TParams::assignValues(const TParams &from) {
    for (const auto &p : m_params) {
        if (const TParam *src = from.FindParam(p->Name())) {
            // The type travels with the value; the direction stays as it was.
            p->setDataType(src->DataType());
            p->setValue(src->value());
        }
    }
}

QStringList sqlParameterNames(const QString &sql) {
    QStringList names;
    for (const QString &n : db::parseParameters(sql).names) {
        if (!n.isEmpty())
            names << n;
    }
    return names;
}

} // namespace vesko::data
