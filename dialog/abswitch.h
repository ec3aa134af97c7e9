#pragma once

// Temporary, for the A/B measurement of the painting mechanisms: the
// mechanisms DORVANTA_AB_OFF names (comma-separated) are turned off.
#include <QByteArray>
#include <QList>
#include <QtGlobal>

inline bool AbOff(const char* name) {
    static const QList<QByteArray> off = qgetenv("DORVANTA_AB_OFF").split(',');
    return off.contains(QByteArray(name));
}
// The candidates DORVANTA_AB_ON names are turned on.
inline bool AbOn(const char* name) {
    static const QList<QByteArray> on = qgetenv("DORVANTA_AB_ON").split(',');
    return on.contains(QByteArray(name));
}
