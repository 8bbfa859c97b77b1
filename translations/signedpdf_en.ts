<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>SignedPdfQuestion</name>
    <message>
        <source>此PDF文件已有数字签名。请选择加水印的方式：
增量更新：水印追加在原文件内容之后，原有签名对签名时的版本仍然有效；PDF阅读器会把水印列为签名之后所做的修改。
重写文件：加水印后签名将失效。</source>
        <translation>This PDF file is digitally signed. How should the watermark be added?
Incremental update: the watermark is appended after the file&apos;s original content; the signature stays valid for the signed version, and PDF readers will list the watermark as a change made after signing.
Rewrite the file: adding a watermark will invalidate the signature.</translation>
    </message>
    <message>
        <source>以下PDF文件已有数字签名。请选择加水印的方式：
增量更新：水印追加在原文件内容之后，原有签名对签名时的版本仍然有效；PDF阅读器会把水印列为签名之后所做的修改。
重写文件：加水印后签名将失效。</source>
        <translation>These PDF files are digitally signed. How should the watermark be added?
Incremental update: the watermark is appended after each file&apos;s original content; the signatures stay valid for the signed version, and PDF readers will list the watermark as a change made after signing.
Rewrite the files: adding a watermark will invalidate the signatures.</translation>
    </message>
    <message>
        <source>此PDF文件已有数字签名。请选择保存方式：
增量更新：印章追加在原文件内容之后，原有签名对签名时的版本仍然有效；PDF阅读器会把印章列为签名之后所做的修改。
重写文件：保存后签名将失效。</source>
        <translation>This PDF file is digitally signed. How should the seals be saved?
Incremental update: the seals are appended after the file&apos;s original content; the signature stays valid for the signed version, and PDF readers will list the seals as a change made after signing.
Rewrite the file: the signature will be invalid after saving.</translation>
    </message>
    <message>
        <source>增量更新</source>
        <translation>Incremental update</translation>
    </message>
    <message>
        <source>重写文件</source>
        <translation>Rewrite file</translation>
    </message>
    <message>
        <source>跳过这些文件</source>
        <translation>Skip these files</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
