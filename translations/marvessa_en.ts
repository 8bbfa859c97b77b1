<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>HomePage</name>
    <message>
        <source>加强风险意识，重视风险防控，保护资源安全。</source>
        <translation>Add text watermark or signature to Word images and PDFs</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>软件首页</source>
        <translation>HomePage</translation>
    </message>
    <message>
        <source>Word图片加文字水印或签章</source>
        <translation>Word images with watermark</translation>
    </message>
    <message>
        <source>Word批量签章签名加水印</source>
        <translation>Word batch signature with watermark</translation>
    </message>
    <message>
        <source>PDF文件加文字水印或签章</source>
        <translation>PDF files with watermark</translation>
    </message>
    <message>
        <source>关于...</source>
        <translation>About...</translation>
    </message>
</context>
</TS>
