// libFuzzer over the scene reader: any bytes as the text of a scene file. A scene that reads is put into a
// simulated host, dumped and asked what each object hides, as the application does when it opens the scene.

#include "fuzz/FuzzSupport.h"
#include "standin/scenario/SceneDocument.h"
#include "standin/simhost/SimulatedHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QJsonObject json;
    if (!tqfuzz::AsObject(data, size, json))
        return 0;
    standin::SceneDocument document;
    QString error;
    if (!standin::ParseScene(json, document, error)) {
        tqfuzz::CheckError(error);
        return 0;
    }
    sim::SimulatedHost host;
    standin::ApplyScene(host, document);
    (void)standin::SceneStateJson(host.scene);
    for (const auto& entry : document.scene.objects)
        (void)standin::HiddenSets(host.scene, entry.first);
    return 0;
}
