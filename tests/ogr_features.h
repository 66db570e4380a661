// The features of a vector file as GDAL's OGR reads it, for tests that check
// our writers against an independent reader.
#pragma once

#include <gdal.h>
#include <ogr_api.h>

#include <QFile>
#include <QString>
#include <array>
#include <vector>

struct OgrFeature {
    QString name;      // the "Name" (or "name") field, "" without one
    QString style;     // the style string, "" without one
    QString geometry;  // OGR's geometry name, "" without a geometry
    bool empty = true;
    bool valid = false;
    OGREnvelope box{};
    std::vector<std::array<double, 2>> points;  // of the line, or a polygon's outer ring
};

// Every feature of every layer, with `driver` alone when one is given;
// `opened` says whether GDAL opened the file at all.
inline std::vector<OgrFeature> readOgrFeatures(const QString& path, const char* driver = nullptr,
                                               bool* opened = nullptr) {
    GDALAllRegister();
    const char* const drivers[] = {driver, nullptr};
    GDALDatasetH dataset =
        GDALOpenEx(QFile::encodeName(path).constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                   driver ? drivers : nullptr, nullptr, nullptr);
    if (opened)
        *opened = dataset != nullptr;
    std::vector<OgrFeature> features;
    for (int l = 0; dataset && l < GDALDatasetGetLayerCount(dataset); ++l) {
        OGRLayerH layer = GDALDatasetGetLayer(dataset, l);
        OGR_L_ResetReading(layer);
        while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
            OgrFeature f;
            for (const char* field : {"Name", "name"}) {
                const int index = OGR_F_GetFieldIndex(feature, field);
                if (index >= 0)
                    f.name = QString::fromUtf8(OGR_F_GetFieldAsString(feature, index));
            }
            if (const char* style = OGR_F_GetStyleString(feature))
                f.style = QString::fromUtf8(style);
            if (OGRGeometryH geometry = OGR_F_GetGeometryRef(feature)) {
                f.geometry = OGR_G_GetGeometryName(geometry);
                f.empty = OGR_G_IsEmpty(geometry);
                f.valid = OGR_G_IsValid(geometry);
                OGR_G_GetEnvelope(geometry, &f.box);
                OGRGeometryH line = OGR_G_GetGeometryCount(geometry) > 0
                                        ? OGR_G_GetGeometryRef(geometry, 0)
                                        : geometry;
                for (int i = 0; i < OGR_G_GetPointCount(line); ++i)
                    f.points.push_back({OGR_G_GetX(line, i), OGR_G_GetY(line, i)});
            }
            features.push_back(f);
            OGR_F_Destroy(feature);
        }
    }
    if (dataset)
        GDALClose(dataset);
    return features;
}
