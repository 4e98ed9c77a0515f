/*
 * Hands the string a scene control supplies to the run's analytics service as a design event,
 * unchanged, through one published operation.
 */
#include "game/ads/Analytic_Handler.h"

#include "engine/core/Runtime.h"
#include "services/analytics/Analytics.h"

const engine::ClassInfo& Analytic_Handler::Class() {
    static const engine::ClassInfo info =
        engine::ClassInfo("Analytic_Handler").Op("AnalyticType", &Analytic_Handler::AnalyticType);
    return info;
}
void Analytic_Handler::AnalyticType(const std::string& analytic) {
    analytics::Analytics::Of(Engine()).DesignEvent(analytic);
}
