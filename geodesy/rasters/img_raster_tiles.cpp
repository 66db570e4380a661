// Drawing an IMG raster block by block into the local plane.
#include <QPainter>
#include <algorithm>
#include <limits>
#include <vector>

#include "geodesy/rasters/geo_image.h"
#include "geodesy/rasters/img_raster.h"
#include "geodesy/rasters/img_raster_bands.h"

namespace {

// The axis box of the spline's knot points; an empty box at the origin for a
// spline without knots.
QRectF knotBox(const Spline& spline) {
    if (spline.count() == 0)
        return QRectF();
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (int i = 0; i < spline.count(); ++i) {
        const Point3d& p = spline.knotPoint(i);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

bool ImgRaster::drawTiles(QPainter& painter, const ChannelMap& bandOfByte,
                          const std::function<void(Spline&)>& geoToLocal) const {
    if (!m_dataset)
        return false;
    struct MappedBand {
        int byte;
        GDALRasterBandH band;
        BandLayout layout;
    };
    std::vector<MappedBand> mapped;
    for (int byte = 0; byte < int(bandOfByte.size()); ++byte) {
        const int b = bandOfByte[byte];
        if (b < 0 || b >= bandCount())
            continue;
        GDALRasterBandH band = GDALGetRasterBand(m_dataset, b + 1);
        mapped.push_back({byte, band, bandLayout(band).cutToBand()});
    }
    if (mapped.empty())
        return false;
    // One block layout and one data type for every mapped band, so that each
    // block of one band meets the same pixels in the others.
    const BandLayout& layout = mapped.front().layout;
    for (const MappedBand& m : mapped)
        if (!m.layout.matches(layout))
            return false;
    if (layout.blockBytes() == 0)
        return false;

    const GeoImage g = georeference();
    painter.setPen(Qt::blue);
    std::vector<std::uint8_t> block(layout.blockBytes());
    for (int j = 0; j < layout.blocksPerColumn; ++j) {
        for (int k = 0; k < layout.blocksPerRow; ++k) {
            QImage tile(layout.blockWidth, layout.blockHeight, QImage::Format_RGB32);
            if (tile.isNull())
                return false;
            tile.fill(0xFFFFFFFFu);
            for (const MappedBand& m : mapped) {
                std::fill(block.begin(), block.end(), 0);
                if (readBlockAsBytes(m.band, layout, k, j, block.data()))
                    placeBlock(tile, m.byte, 0, 0, block.data(), layout.blockWidth,
                               layout.blockHeight);
            }
            // The pixel edges of the block's own pixels.
            GeoImage area = g;
            area.ulx = g.ulx + double(k) * layout.blockWidth * g.dx;
            area.uly = g.uly + double(j) * layout.blockHeight * g.dy;
            area.width = layout.blockWidth;
            area.height = layout.blockHeight;
            Spline outline = area.edgeOutline();
            geoToLocal(outline);
            painter.drawImage(knotBox(outline), tile);
        }
    }
    return true;
}
