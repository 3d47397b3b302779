// The singleton that owns every loaded model file and hands models out by
// path, so that all instances of one model share one copy. A model's
// reference count only informs its holders: a model goes when it is unloaded
// or the manager is destroyed, whatever its count. Main thread only.
#pragma once

#include "engine/core/NoCopy.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace ka {

class ModelFile;

class ModelManager : public NoCopy {
public:
    static ModelManager* sm_pInstance;  // null before Create and after Destroy

    // Makes the manager unless one exists.
    static void Create();
    // Deletes the manager and every model it holds, if any.
    static void Destroy();

    // Loads the model at path (as the caller found it) with cacheSlots slots
    // (0: whole) unless a model of the path's hash is held already; that one
    // keeps its slot count. A file that does not open still gets an (empty)
    // model. Adds no reference.
    void Load(std::string const& path, std::uint32_t cacheSlots);
    // The model of the path's hash with one more reference; null when none.
    ModelFile* GetModel(std::string const& path);
    // One reference less: true while references remain. The model stays.
    bool ReleaseModel(ModelFile* model);
    // Deletes the model of the path's hash, if any, whatever its count.
    void UnLoad(std::string const& path);

private:
    ModelManager();
    ~ModelManager() override;

    std::map<std::uint32_t, std::unique_ptr<ModelFile>> m_Models;  // by HashString of the path
};

}  // namespace ka
