#include "ui/unit_settings.h"

#include <QCoreApplication>
#include <QSettings>
#include <cmath>

namespace elemira {

namespace {

// Only the program proper names its organisation; anything else keeps
// nothing.
bool Kept() { return !QCoreApplication::organizationName().isEmpty(); }

// A length of 0 m or more and below a kilometre; anything else is not one
// the program wrote.
void ReadLength(const QSettings& settings, const char* key, float& metres) {
    bool ok = false;
    const double value = settings.value(key).toDouble(&ok);
    if (ok && std::isfinite(value) && value >= 0.0 && value < 1000.0) metres = static_cast<float>(value);
}

}  // namespace

void LoadUnitSettings(AppContext& ctx) {
    if (!Kept()) return;
    const QSettings settings;
    if (const auto unit = UnitFromSymbol(settings.value(kUnitsSetting).toString().toStdString())) ctx.Units = *unit;
    ReadLength(settings, kOverhangSetting, ctx.CutListOverhangM);
    ReadLength(settings, kFeedGapSetting, ctx.CutListFeedGapM);
}

void SaveUnitSettings(const AppContext& ctx) {
    if (!Kept()) return;
    QSettings settings;
    settings.setValue(kUnitsSetting, QString::fromLatin1(UnitSymbol(ctx.Units)));
    settings.setValue(kOverhangSetting, static_cast<double>(ctx.CutListOverhangM));
    settings.setValue(kFeedGapSetting, static_cast<double>(ctx.CutListFeedGapM));
    settings.sync();
}

}  // namespace elemira
