#include "framework/app/ScreenTransition.h"

#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/core/HashString.h"
#include "engine/core/Rectangle.h"
#include "engine/graphics3d/Material.h"
#include "engine/graphics3d/MaterialInstance.h"
#include "engine/graphics3d/ModelFile.h"
#include "engine/graphics3d/ModelInstance.h"
#include "engine/graphics3d/ModelManager.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstdlib>

namespace kafw {

using ka::Fixed;

KA_DEFINE_TYPE_INFO(ScreenTransition, ka::Window);

ScreenTransition* ScreenTransition::sm_pInstance = nullptr;
const std::uint32_t ScreenTransition::kDelayFrames;

void ScreenTransition::Create(std::string const& modelFile)
{
    if (sm_pInstance != nullptr) {
        return;
    }
    sm_pInstance = new ScreenTransition();
    sm_pInstance->Initialize(modelFile);
}

void ScreenTransition::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

namespace {

// A power of two stays; otherwise twice the highest set bit. Above 32768
// there is no 16-bit size: 0.
std::uint32_t RoundUpToPowerOfTwo(std::uint32_t size)
{
    if ((size & (size - 1)) == 0) {
        return size;
    }
    std::uint32_t power = 1;
    while (power < size) {
        power <<= 1;
    }
    return power > 32768 ? 0 : power;
}

// a / b as a 16.16 quotient; 0 for b = 0.
Fixed Quotient(std::int64_t a, std::int64_t b)
{
    return b == 0 ? Fixed() : Fixed::FromRaw(static_cast<std::int32_t>((a << 16) / b));
}

}  // namespace

ScreenTransition::ScreenTransition()
    : m_uDelayFrames(kDelayFrames),
      m_uFramesWaited(0),
      m_uTextureWidth(0),
      m_uTextureHeight(0),
      m_bFadeMode(true)
{
    SetScreen(ka::ScreenManager::Get());
}

ScreenTransition::~ScreenTransition()
{
    Cleanup();
}

void ScreenTransition::Cleanup()
{
    if (m_pModelInstance != nullptr) {
        ka::ModelFile* const model = m_pModelInstance->GetModel();
        m_Renderer.RemoveModel(m_pModelInstance.get());
        m_pModelInstance.reset();
        if (ka::ModelManager::sm_pInstance != nullptr) {
            ka::ModelManager::sm_pInstance->ReleaseModel(model);
            ka::ModelManager::sm_pInstance->UnLoad(m_strModelName);
        }
    }
    // The material lived in a batch of the renderer, gone with the model.
    m_pCaptureMaterial = nullptr;
    m_pPixelBuffer.reset();
    m_strModelName.clear();
}

void ScreenTransition::Initialize(std::string const& modelFile)
{
    Cleanup();
    ka::ModelManager* const manager = ka::ModelManager::sm_pInstance;
    if (modelFile.empty() || manager == nullptr) {
        return;
    }
    m_strModelName = modelFile;
    ka::Screen const* const screen = GetScreen();
    if (screen != nullptr) {
        ka::Rectangle mapping;
        screen->GetVirtualPixelMapping(mapping);
        m_uScreenWidth = static_cast<std::uint32_t>(std::abs((mapping.right - mapping.left).GetRaw()) >> 16);
        m_uScreenHeight = static_cast<std::uint32_t>(std::abs((mapping.bottom - mapping.top).GetRaw()) >> 16);
    }
    m_uTextureWidth = RoundUpToPowerOfTwo(m_uScreenWidth);
    m_uTextureHeight = RoundUpToPowerOfTwo(m_uScreenHeight);
    std::size_t const pixels = std::size_t{m_uTextureWidth} * m_uTextureHeight;
    m_pPixelBuffer.reset(new std::uint16_t[pixels]());

    manager->Load(modelFile, 0);
    ka::ModelFile* const model = manager->GetModel(modelFile);
    if (model == nullptr) {
        Cleanup();
        return;
    }
    m_pModelInstance.reset(new ka::ModelInstance(model));
    // A file that did not open, or one without materials or without the
    // capture material, cannot wipe: keep to fades.
    if (!model->HasData() || model->GetMaterialCount() == 0) {
        m_Renderer.AddModel(m_pModelInstance.get());
        Cleanup();
        return;
    }
    ka::Material* const first = m_pModelInstance->GetMaterial(0);
    for (ka::Fixed& value : first->m_Diffuse) {
        value = Fixed(1);
    }
    first->m_bAlphaTest = true;
    first->m_bVertexColours = false;

    m_Renderer.AddModel(m_pModelInstance.get());
    m_Renderer.m_bLighting = false;
    m_Renderer.m_bFaceCulling = false;
    m_Renderer.m_bDepthTest = false;
    ka::RenderBatch* const batch = m_Renderer.GetMaterialInstance(ka::HashString("ScreenCapture"));
    if (batch == nullptr) {
        Cleanup();
        return;
    }
    m_pCaptureMaterial = &batch->m_MaterialInstance;

    // Model texture coordinates onto the screen's part of the texture, upside
    // down: the frame buffer's rows run bottom to top.
    ka::Material* const capture = CaptureRecord();
    if (capture != nullptr) {
        capture->m_TextureScaleU = Quotient(m_uScreenWidth, m_uTextureWidth);
        capture->m_TextureScaleV = -Quotient(m_uScreenHeight, m_uTextureHeight);
        capture->m_TextureOffsetU = Fixed();
        capture->m_TextureOffsetV =
            -Quotient(std::int64_t{m_uTextureHeight} - std::int64_t{m_uScreenHeight}, m_uTextureHeight);
    }
    m_pModelInstance->SetPosition(ka::Vector3(Fixed::FromRaw(static_cast<std::int32_t>(m_uScreenWidth << 15)),
                                              Fixed::FromRaw(static_cast<std::int32_t>(m_uScreenHeight << 15)),
                                              Fixed::FromRaw(static_cast<std::int32_t>(
                                                  2 * std::max(m_uScreenWidth, m_uScreenHeight) << 16))));

    ka::GLTexture& texture = m_pCaptureMaterial->GetTexture();
    texture.Free();
    texture.Initialize(ka::TextureFormat::eRGB);
    texture.Update(static_cast<std::uint16_t>(m_uTextureWidth), static_cast<std::uint16_t>(m_uTextureHeight),
                   ka::PixelFormat::eRGB565, m_pPixelBuffer.get());
}

ka::Material* ScreenTransition::CaptureRecord() const
{
    if (m_pCaptureMaterial == nullptr || m_pModelInstance == nullptr) {
        return nullptr;
    }
    ka::ModelFile* const model = m_pModelInstance->GetModel();
    for (std::uint32_t i = 0; i < model->GetMaterialCount(); ++i) {
        if (model->GetMaterial(i) == m_pCaptureMaterial->GetCurrentMaterial()) {
            return model->GetMaterial(i);
        }
    }
    return nullptr;
}

Fixed ScreenTransition::GetCaptureAlpha() const
{
    ka::Material const* const capture = CaptureRecord();
    return capture != nullptr ? capture->m_Diffuse[3] : Fixed();
}

bool ScreenTransition::IsWipePlaying() const
{
    return m_pModelInstance != nullptr && !m_pModelInstance->IsAnimEnded();
}

void ScreenTransition::Play(std::string const& sequence, Fixed speed)
{
    if (m_pModelInstance == nullptr) {
        m_uFramesWaited = m_uDelayFrames;
        return;
    }
    m_WipeSpeed = speed;
    m_uFramesWaited = 0;
    m_bFadeMode = false;
    if (ka::Material* const capture = CaptureRecord()) {
        capture->m_Diffuse[3] = Fixed(1);
    }
    m_pModelInstance->Play(ka::HashString(sequence.c_str()), 0);
    m_pModelInstance->SetLooping(false);
}

void ScreenTransition::StartFade()
{
    m_bFadeMode = true;
    m_uFramesWaited = 0;
}

void ScreenTransition::FadeIn(std::uint16_t ms)
{
    StartFade();
    m_Fader.FadeIn(ms);
}

void ScreenTransition::FadeOut(std::uint16_t ms)
{
    StartFade();
    m_Fader.FadeOut(ms);
}

bool ScreenTransition::IsTransitionComplete() const
{
    if (!m_bFadeMode) {
        return !IsWipePlaying();
    }
    return m_Fader.IsFadeComplete();
}

bool ScreenTransition::IsFadedOrTransitioning() const
{
    if (!m_bFadeMode) {
        return IsWipePlaying();
    }
    return !m_Fader.IsFadeComplete() || m_Fader.GetLevel() != Fixed();
}

void ScreenTransition::Update(std::uint32_t elapsedMs)
{
    if (IsTransitionComplete()) {
        return;
    }
    if (m_uFramesWaited < m_uDelayFrames) {
        ++m_uFramesWaited;
        return;
    }
    if (m_bFadeMode) {
        m_Fader.Update(elapsedMs);
        return;
    }
    if (ka::Material* const capture = CaptureRecord()) {
        Fixed alpha = capture->m_Diffuse[3] - Fixed::FromRaw(static_cast<std::int32_t>(elapsedMs << 16)) * m_WipeSpeed;
        capture->m_Diffuse[3] = alpha < Fixed() ? Fixed() : alpha;
    }
    m_Renderer.Update(elapsedMs);
}

void ScreenTransition::Draw()
{
    if (!m_bFadeMode) {
        if (IsWipePlaying()) {
            ka::ApplyOrthographicProjection(static_cast<ka::Window const*>(this), Fixed(0), Fixed(-1000));
            m_Renderer.Draw();
        }
        return;
    }
    // A 0-ms fade out sets the level but not the target: the level decides too,
    // so that such a fade covers the screen as IsFadedOrTransitioning says.
    bool const covered = m_Fader.GetTargetLevel() != Fixed() || m_Fader.GetLevel() != Fixed();
    if (covered || !m_Fader.IsFadeComplete()) {
        ka::ApplyOrthographicProjection(static_cast<ka::Window const*>(this), Fixed(0), Fixed(-1000));
        m_Fader.Draw();
    }
}

}  // namespace kafw
