/*
 * Keeps one ModelFile per path hash in a map the singleton owns. Load makes it once, GetModel
 * hands it out with an added reference, and only UnLoad or Destroy delete it. Holders must stop
 * using a model once either of those runs.
 */
#include "engine/graphics3d/ModelManager.h"

#include "engine/core/HashString.h"
#include "engine/graphics3d/ModelFile.h"

namespace ka {

ModelManager* ModelManager::sm_pInstance = nullptr;

void ModelManager::Create()
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new ModelManager();
    }
}

void ModelManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

ModelManager::ModelManager() : m_Models()
{
}

ModelManager::~ModelManager()
{
    // In hash order, as the map holds them.
    for (auto& entry : m_Models) {
        entry.second.reset();
    }
    m_Models.clear();
}

void ModelManager::Load(std::string const& path, std::uint32_t cacheSlots)
{
    std::uint32_t const hash = HashString(path.c_str());
    // A second Load of the same path, or of any path with the same hash, keeps the model already
    // held and ignores its cacheSlots.
    if (m_Models.count(hash) == 0) {
        m_Models[hash] = std::make_unique<ModelFile>(path, cacheSlots);
    }
}

ModelFile* ModelManager::GetModel(std::string const& path)
{
    auto const found = m_Models.find(HashString(path.c_str()));
    if (found == m_Models.end() || found->second == nullptr) {
        return nullptr;
    }
    found->second->AddRef();
    return found->second.get();
}

bool ModelManager::ReleaseModel(ModelFile* model)
{
    // The result of Release passes straight through. The map entry is never erased here, so the
    // pointer stays valid until UnLoad or Destroy.
    return model != nullptr && model->Release();
}

void ModelManager::UnLoad(std::string const& path)
{
    m_Models.erase(HashString(path.c_str()));
}

}  // namespace ka
