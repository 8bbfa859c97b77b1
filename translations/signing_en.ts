<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>StampingWindow</name>
    <message>
        <location filename="../src/ui/stamping/stampingwindow.cpp"/>
        <source>数字签名</source>
        <translation>Sign</translation>
    </message>
    <message>
        <location filename="../src/ui/stamping/stampingwindow_sign.cpp"/>
        <source>请先在页面上放置印章，再在该印章处数字签名。</source>
        <translation>Place a seal on a page first, then sign at that seal.</translation>
    </message>
</context>
<context>
    <name>SigningDialog</name>
    <message>
        <source>数字签名</source>
        <translation>Sign</translation>
    </message>
    <message>
        <source>在最后放置的印章处签名，印章即签名的外观。签名写入一个新的PDF文件。</source>
        <translation>Signs at the seal placed last; the seal is the signature's appearance. The signed document is written as a new PDF file.</translation>
    </message>
    <message>
        <source>PKCS#12 证书文件（.p12 或 .pfx）</source>
        <translation>PKCS#12 certificate file (.p12 or .pfx)</translation>
    </message>
    <message>
        <source>证书文件</source>
        <translation>Certificate file</translation>
    </message>
    <message>
        <source>证书密码</source>
        <translation>Certificate password</translation>
    </message>
    <message>
        <source>签名原因</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>签名地点</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>密码只用于本次签名，不会被保存。</source>
        <translation>The password is used for this signing only and is not stored.</translation>
    </message>
    <message>
        <source>签名</source>
        <translation>Sign</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>签章图片即签名的外观，放在所选页面的印章位置，或放在关键字第一次出现的地方。签名写入一个新的PDF文件。</source>
        <translation>The seal picture is the signature's appearance, at the seal position on the chosen page or where the keyword first occurs. The signed document is written as a new PDF file.</translation>
    </message>
    <message>
        <source>选择证书文件</source>
        <translation>Choose the certificate file</translation>
    </message>
    <message>
        <source>PKCS#12 证书 (*.p12 *.pfx);;所有文件 (*)</source>
        <translation>PKCS#12 certificates (*.p12 *.pfx);;All files (*)</translation>
    </message>
</context>
<context>
    <name>SigningPlaceGroup</name>
    <message>
        <source>签名位置</source>
        <translation>Where to sign</translation>
    </message>
    <message>
        <source>印章位置，页码</source>
        <translation>Seal position, page</translation>
    </message>
    <message>
        <source>关键字</source>
        <translation>Keyword</translation>
    </message>
    <message>
        <source>签在关键字第一次出现的地方</source>
        <translation>Signs where the keyword first occurs</translation>
    </message>
    <message>
        <source>页面上没有选择印章位置。</source>
        <translation>No seal position is chosen on the page.</translation>
    </message>
</context>
<context>
    <name>PdfPage</name>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp"/>
        <source>数字签名</source>
        <translation>Sign</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_signrun.cpp"/>
        <source>数字签名只用于单个PDF文件。</source>
        <translation>Signing works on a single PDF file.</translation>
    </message>
</context>
</TS>
