/*
 * Hands the EPS data to an external Ghostscript process through a temporary file and reads the
 * page back as PNG from its standard output, which DecodePng turns into the picture. Each step
 * that fails leaves through fail, which sets the reason and returns nullopt. The temporary file
 * has to outlive the process, so both are locals of the one function.
 */
#include "platform/imaging/EpsRenderer.h"

#include "platform/imaging/PngCodec.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace platform {

namespace {

constexpr int kRenderTimeoutMs = 30000;

std::optional<PackedDib> fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return std::nullopt;
}

}  // namespace

std::optional<PackedDib> RenderEps(QByteArrayView eps, QString* error)
{
    const QString ghostscript = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (ghostscript.isEmpty())
        return fail(error, QStringLiteral("Ghostscript (gs) is not installed."));
    // Ghostscript needs a seekable file to find the bounding box.
    QTemporaryFile input;
    // The flush matters because the other process opens the file by name and would miss bytes
    // still in this object's buffer.
    if (!input.open() || input.write(eps.data(), eps.size()) != eps.size() || !input.flush())
        return fail(error, input.errorString());

    QProcess gs;
    // Messages on standard error must not mix with the PNG bytes.
    gs.setProcessChannelMode(QProcess::SeparateChannels);
    gs.start(ghostscript, {
                              QStringLiteral("-q"),
                              QStringLiteral("-dSAFER"),
                              QStringLiteral("-dBATCH"),
                              QStringLiteral("-dNOPAUSE"),
                              QStringLiteral("-dEPSCrop"),
                              QStringLiteral("-dFirstPage=1"),
                              QStringLiteral("-dLastPage=1"),
                              QStringLiteral("-sDEVICE=png16m"),
                              QStringLiteral("-r72"),
                              QStringLiteral("-dTextAlphaBits=4"),
                              QStringLiteral("-dGraphicsAlphaBits=4"),
                              QStringLiteral("-sOutputFile=-"),
                              input.fileName(),
                          });
    // Ghostscript sees the end of its input instead of waiting for more.
    gs.closeWriteChannel();
    if (!gs.waitForFinished(kRenderTimeoutMs)) {
        gs.kill();
        // Waits for the killed process to end before gs is destroyed.
        gs.waitForFinished();
        return fail(error, QStringLiteral("Ghostscript did not finish the EPS file."));
    }
    if (gs.exitStatus() != QProcess::NormalExit || gs.exitCode() != 0)
        return fail(error, QString::fromLocal8Bit(gs.readAllStandardError()).trimmed());
    return DecodePng(gs.readAllStandardOutput(), error);
}

}  // namespace platform
