<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>PdfPage</name>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp"/>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>WordPicturesPage</name>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp"/>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>WatermarkPreviewWindow</name>
    <message>
        <location filename="../src/ui/preview/watermarkpreviewwindow.cpp"/>
        <source>水印预览</source>
        <translation>Watermark preview</translation>
    </message>
    <message>
        <location filename="../src/ui/preview/watermarkpreviewwindow.cpp"/>
        <source>页码</source>
        <translation>Page</translation>
    </message>
    <message>
        <location filename="../src/ui/preview/watermarkpreviewwindow.cpp"/>
        <source>共 %1 页</source>
        <translation>of %1</translation>
    </message>
    <message>
        <location filename="../src/ui/preview/watermarkpreviewwindow.cpp"/>
        <source>正在生成预览……</source>
        <translation>Making the preview…</translation>
    </message>
</context>
</TS>
