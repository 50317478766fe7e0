// libFuzzer over the scenario reader: any bytes as the text of a scenario file beside the test scenarios (so
// that a relative scene path may name their scene file). A scenario that reads has its steps run, each on
// its own, by the runner on a simulated host without a panel: every step's values are read and checked,
// the host's steps are done, the panel's steps are refused. Waits are left out, being real time.

#include "fuzz/FuzzSupport.h"
#include "standin/scenario/Scenario.h"
#include "standin/scenario/ScenarioRunner.h"
#include "standin/scenario/Session.h"

#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QJsonObject json;
    if (!tqfuzz::AsObject(data, size, json))
        return 0;
    standin::Scenario scenario;
    QString error;
    if (!standin::ParseScenario(json, QStringLiteral(TQ_SCENARIOS_DIR "/fuzzed.json"), scenario, error)) {
        tqfuzz::CheckError(error);
        return 0;
    }
    standin::Session session;
    session.ReplaceScene(std::move(scenario.scene));
    standin::ScenarioRunner runner(
        session, [] { return nullptr; }, scenario.folder);
    for (const QJsonValue step : scenario.steps) {
        if (step.toObject().value(QStringLiteral("do")) == QLatin1String("wait"))
            continue;
        QString stepError;
        if (!runner.RunStep(step, stepError))
            tqfuzz::CheckError(stepError);
    }
    return 0;
}
