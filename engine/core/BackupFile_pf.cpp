// The platform half of BackupFile: the stdio, atomic-file and descriptor calls.
#include "engine/core/BackupFile.h"

#include "engine/core/FileSystem.h"

#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace ka {

BackupFileHandle BackupFile::OpenFileForReadWrite(std::string path, std::string mode)
{
    BackupFileHandle handle;
    // A plain stdio open through FileSystem; only m_pFile is set, and m_iDescriptor stays -1.
    handle.m_pFile = FileSystem::FileOpen(path, mode.c_str());
    return handle;
}

BackupFileHandle BackupFile::AtomicOpen(std::string path, std::string mode)
{
    BackupFileHandle handle;
    // The stream's content is put in place only by AtomicClose; AtomicAbandon drops it.
    handle.m_pFile = fopenAtomic(path.c_str(), mode.c_str());
    return handle;
}

int BackupFile::AtomicClose(FILE* file)
{
    return fcloseAtomic(file);
}

int BackupFile::AtomicAbandon(FILE* file)
{
    return fabandonAtomic(file);
}

bool BackupFile::DoWrite(FILE* file, void* data, std::uint32_t size)
{
    // Zero bytes count as written whenever there is a stream, and FileWrite is not called.
    if (size == 0) {
        return file != nullptr;
    }
    return FileSystem::FileWrite(data, 1, size, file) == size;
}

BackupFileHandle BackupFile::OpenFileAtomicWrite(std::string path)
{
    BackupFileHandle handle;
    // Data files are not executable and not writable by others.
    handle.m_iDescriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    return handle;
}

int BackupFile::FlushContentsToDisk(int descriptor)
{
    // fsync returns 0 on success and -1 on failure, with errno set.
    return ::fsync(descriptor);
}

int BackupFile::CloseFile(int descriptor)
{
    return ::close(descriptor);
}

}  // namespace ka
