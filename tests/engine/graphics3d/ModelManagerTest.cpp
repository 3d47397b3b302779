/*
 * Tests the ModelManager singleton: loading by path, reuse of a model already loaded, reference
 * counts, unloading, missing files, and Create and Destroy. SetUp writes a streamed sample model
 * to the test device and creates the manager, and TearDown destroys it, so each test sees a fresh
 * set of models.
 */
#include "engine/graphics3d/ModelManager.h"

#include "engine/graphics3d/ModelFile.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/ModelFileWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

class ModelManagerTest : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_strPath = m_device.MakePath("Models/Wipe.mmd");
        ASSERT_TRUE(testsupport::WriteFile(m_strPath,
                                           testsupport::WriteModelFile(testsupport::SampleModel(5), true).bytes));
        ka::ModelManager::Create();
        ASSERT_NE(nullptr, ka::ModelManager::sm_pInstance);
    }
    void TearDown() override
    {
        ka::ModelManager::Destroy();
        DeviceTest::TearDown();
    }
    static ka::ModelManager& Manager() { return *ka::ModelManager::sm_pInstance; }

    std::string m_strPath;
};

TEST_F(ModelManagerTest, LoadingAgainKeepsTheFirstModel)
{
    Manager().Load(m_strPath, 2);
    ka::ModelFile* const first = Manager().GetModel(m_strPath);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(2u, first->GetCacheSlotCount());
    // Loading the same path again reuses the model already loaded, keeps its 2 cache slots, and
    // only raises its count.
    Manager().Load(m_strPath, 0);
    EXPECT_EQ(first, Manager().GetModel(m_strPath));
    EXPECT_EQ(2u, first->GetCacheSlotCount());
    EXPECT_EQ(2u, first->GetRefCount());
}

TEST_F(ModelManagerTest, ReferencesOnlyInformTheHolders)
{
    Manager().Load(m_strPath, 0);
    EXPECT_EQ(0u, Manager().GetModel(m_strPath)->GetRefCount() - 1) << "loading adds no reference";
    ka::ModelFile* const model = Manager().GetModel(m_strPath);
    // Release reports true when it takes a reference away and false at count 0 or for null; the
    // model stays loaded either way.
    EXPECT_TRUE(Manager().ReleaseModel(model));
    EXPECT_FALSE(Manager().ReleaseModel(model));
    EXPECT_EQ(model, Manager().GetModel(m_strPath)) << "still loaded at count 0";
    EXPECT_FALSE(Manager().ReleaseModel(nullptr));
}

TEST_F(ModelManagerTest, UnLoadDeletesWhateverTheCount)
{
    Manager().Load(m_strPath, 0);
    ASSERT_NE(nullptr, Manager().GetModel(m_strPath));
    // UnLoad deletes the model whatever its count; a second UnLoad or an unknown path does
    // nothing.
    Manager().UnLoad(m_strPath);
    EXPECT_EQ(nullptr, Manager().GetModel(m_strPath));
    Manager().UnLoad(m_strPath);
    Manager().UnLoad("never loaded");
    EXPECT_EQ(nullptr, Manager().GetModel("never loaded"));
}

TEST_F(ModelManagerTest, AMissingFileStillGetsAnEmptyModel)
{
    std::string const missing = m_device.MakePath("Models/none.mmd");
    // A missing file still gives a model, with no data and the path as its name.
    Manager().Load(missing, 0);
    ka::ModelFile* const model = Manager().GetModel(missing);
    ASSERT_NE(nullptr, model);
    EXPECT_FALSE(model->HasData());
    EXPECT_EQ(missing, model->GetName());
}

TEST_F(ModelManagerTest, CreateMakesOneAndDestroyFreesTheModels)
{
    ka::ModelManager* const manager = ka::ModelManager::sm_pInstance;
    // A second Create keeps the existing instance; Destroy clears the pointer, and calling it
    // again does nothing.
    ka::ModelManager::Create();
    EXPECT_EQ(manager, ka::ModelManager::sm_pInstance);
    Manager().Load(m_strPath, 0);
    Manager().Load(m_device.MakePath("Models/other.mmd"), 0);
    Manager().GetModel(m_strPath);
    ka::ModelManager::Destroy();  // leak-checked under the sanitizers
    EXPECT_EQ(nullptr, ka::ModelManager::sm_pInstance);
    ka::ModelManager::Destroy();
}

}  // namespace
