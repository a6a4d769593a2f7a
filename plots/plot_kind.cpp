/*
 * Maps each PlotKind to its export tag, its window caption and its draw function. For a value
 * outside the enum, the trailing returns give an empty string and DrawPlot draws nothing.
 */
#include "plots/plot_kind.h"

#include "plots/linear_plot.h"
#include "plots/overall_plot.h"
#include "plots/polar_plot.h"
#include "plots/smith_chart.h"
#include "plots/sweep_plot.h"

namespace elemira {

std::string PlotTag(PlotKind kind) {
    switch (kind) {
    case PlotKind::Polar: return "POLAR";
    case PlotKind::Linear: return "LINEAR";
    case PlotKind::Sweep: return "SWEEP";
    case PlotKind::Overall: return "OVERALL";
    case PlotKind::Smith: return "SWEEP";
    }
    return {};
}

std::string PlotCaption(PlotKind kind) {
    switch (kind) {
    // The Linear and Overall captions here are the same text as kLinearPlotCaption and
    // kOverallPlotCaption, so a change to one must be made to the other.
    case PlotKind::Polar: return "Pattern Plot";
    case PlotKind::Linear: return "Linear Pattern Plot";
    case PlotKind::Sweep: return " ELEMIRA  VER 5.0 QZ0TRX - Swept Frequency Response";
    case PlotKind::Overall: return " ELEMIRA  VERSION  5.0 QZ0TRX - Overall Frequency Response";
    case PlotKind::Smith: return kSmithChartCaption;
    }
    return {};
}

void DrawPlot(Canvas& canvas, PlotKind kind, const PlotSource& source) {
    switch (kind) {
    case PlotKind::Polar: DrawPolarPlot(source, canvas); break;
    case PlotKind::Linear: DrawLinearPlot(source, canvas); break;
    case PlotKind::Sweep: DrawSweepPlot(source, canvas); break;
    case PlotKind::Overall: DrawOverallPlot(source, canvas); break;
    case PlotKind::Smith: DrawSmithChart(source, canvas); break;
    }
}

}  // namespace elemira
