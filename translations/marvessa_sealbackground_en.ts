<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>SealBackgroundDialog</name>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>这张印章图片没有透明背景，盖上去会遮住下面的内容。是否先去除背景？</source>
        <translation>This seal picture has no transparent background: stamped, it covers what lies under it. Remove the background first?</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>去除背景…</source>
        <translation>Remove background…</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>去除背景后没有留下印章：请降低容差，或取消“只保留印章颜色”。</source>
        <translation>Nothing of the seal is left once the background is removed: lower the tolerance, or untick “Keep only the seal colour”.</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>去除背景后没有留下印章：请降低容差。</source>
        <translation>Nothing of the seal is left once the background is removed: lower the tolerance.</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>这张图片的背景已经是透明的，将按原样保存。</source>
        <translation>This picture already has a transparent background; it is saved as it is.</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>印章 %1 × %2 像素</source>
        <translation>Seal %1 × %2 pixels</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>，%1 × %2 毫米</source>
        <translation>, %1 × %2 mm</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>请输入印章的实际宽度（毫米）。</source>
        <translation>Enter the real width of the seal in millimetres.</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>去除背景</source>
        <translation>Remove background</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>原图</source>
        <translation>Original</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>去除背景后</source>
        <translation>Background removed</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>容差</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>越大，越多的阴影和底色被当作纸张去掉</source>
        <translation>The higher, the more shadow and paper tint is removed as paper</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>只保留印章颜色（红色），去掉透出的黑色文字</source>
        <translation>Keep only the seal colour (red), dropping black text that shows through</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>印章实际宽度：</source>
        <translation>Real width of the seal:</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source> 毫米</source>
        <translation> mm</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>这张图片没有记录真实的分辨率（手机照片通常如此），请输入印章的实际宽度，以便按毫米盖章。常见的圆形公章宽 38–42 毫米。</source>
        <translation>This picture records no real resolution (phone photos usually do not). Enter the real width of the seal so it is stamped at its size in millimetres. Round company seals are usually 38–42 mm wide.</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>保存为：%1</source>
        <translation>Saves as: %1</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>另存为PNG</source>
        <translation>Save as PNG</translation>
    </message>
    <message>
        <location filename="../src/ui/sealbackground/sealbackgrounddialog.cpp"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
