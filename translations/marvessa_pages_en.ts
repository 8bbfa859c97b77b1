<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>PdfPage</name>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="16"/>
        <source>图文选项</source>
        <translation>Image and Text Options</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="17"/>
        <source>单个PDF文件加水印</source>
        <translation>Single PDF file with watermark</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="18"/>
        <source>批量PDF文件加水印</source>
        <translation>Batch PDF files with watermarks</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="19"/>
        <source>选择文件或者文件夹</source>
        <translation>Select a file or folder</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="20"/>
        <source>PDF文件</source>
        <translation>PDF file</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="21"/>
        <source>请选择PDF文件</source>
        <translation>Please select a PDF file</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="70"/>
        <source>PDF文件夹</source>
        <translation>PDF folder</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="71"/>
        <source>请选择PDF文件所在的文件夹</source>
        <translation>Please select the folder of the PDF files</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="22"/>
        <source>输出文件夹</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="23"/>
        <source>软件处理后文件所在文件夹</source>
        <translation>The folder where the files are located after software processing</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="34"/>
        <source>水印类型</source>
        <translation>Watermark type</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="35"/>
        <source>文字水印</source>
        <translation>Text watermark</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="36"/>
        <source>签章图片</source>
        <translation>Signature image</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="37"/>
        <source>文字+签章</source>
        <translation>Text+signature</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="50"/>
        <source>签章图片设置</source>
        <translation>Signature image settings</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="51"/>
        <source>选择图片</source>
        <translation>Select image</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="52"/>
        <source>请选择一张图片做为水印，支持PNG</source>
        <translation>Please select an image as the watermark, supporting PNG</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="54"/>
        <source>签章图片大小设置(mm)</source>
        <translation>Signature image size setting (mm)</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="55"/>
        <source>原图大小</source>
        <translation>original size</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="56"/>
        <source>自定义宽</source>
        <translation>Width</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="57"/>
        <source>自定义高</source>
        <translation>High</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="58"/>
        <source>签章图片位置</source>
        <translation>Position of signature image</translation>
    </message>
    <message>
        <location filename="../src/ui/pdfpage/pdfpage_texts.cpp" line="59"/>
        <source>印章位置</source>
        <translation>Watermark position</translation>
    </message>
</context>
<context>
    <name>WordBatchPage</name>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage.cpp" line="253"/>
        <source>开始签章</source>
        <translation>Start signing</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="15"/>
        <source>选择Word和图片文件</source>
        <translation>Select Word and Image Files</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="16"/>
        <source>WORD文件</source>
        <translation>WORD file</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="17"/>
        <source>请选择WORD文档，支持DOCX</source>
        <translation>Please select a Word document (DOCX)</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="18"/>
        <source>删除文档中的所有图片</source>
        <translation>Delete all images in the document</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="19"/>
        <source>图片文件</source>
        <translation>Image file</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="20"/>
        <source>请选择图片文件，支持JPG、PNG、BMP</source>
        <translation>Please select an image file that supports JPG, PNG, and BMP</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="22"/>
        <source>启动方式</source>
        <translation>Starting</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="26"/>
        <source>本系统无法自动操作 Office Word，请使用 LibreOffice</source>
        <translation>Office Word cannot be automated on this system; please use LibreOffice</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="27"/>
        <source>本系统无法自动操作 WPS Word，请使用 LibreOffice</source>
        <translation>WPS Word cannot be automated on this system; please use LibreOffice</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="29"/>
        <source>重排页码(分节符页码连续)</source>
        <translation>Reorder page numbers</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="30"/>
        <source>WORD文档中所有页面插入连续页码</source>
        <translation>Insert consecutive page numbers for all pages in a WORD document</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="33"/>
        <source>Word文档成批查找替换(同时支持多关键字替换)</source>
        <translation>Batch find and replace in Word documents (several keywords at once)</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="34"/>
        <source>选择文件夹</source>
        <translation>Select folder</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="35"/>
        <source>请选择word所在的文件夹</source>
        <translation>Please select the folder that holds the Word documents</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="36"/>
        <source>选择word所在文件夹,支持*.DOCX文件</source>
        <translation>Select the folder of the Word documents (*.DOCX files)</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="43"/>
        <source>Word文档添加水印</source>
        <translation>Adding watermarks to Word documents</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="44"/>
        <source>文字内容</source>
        <translation>Text content</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="45"/>
        <source>请输入文字水印的内容</source>
        <translation>Please enter the content of the text watermark</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="46"/>
        <source>开始运行</source>
        <translation>Start running</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="48"/>
        <source>签章设置</source>
        <translation>Signature settings</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="49"/>
        <source>随机旋转角度</source>
        <translation>Random rotation angle</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="50"/>
        <source>签章图片大小设置(pixels)</source>
        <translation>Signature image size setting (pixels)</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="51"/>
        <source>原图大小</source>
        <translation>original size</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="52"/>
        <source>自定义宽</source>
        <translation>Width</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="53"/>
        <source>自定义高</source>
        <translation>High</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="54"/>
        <source>印章位置</source>
        <translation>Seal position</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="55"/>
        <source>签名设置</source>
        <translation>Signature settings</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="56"/>
        <source>签名关键字</source>
        <translation>Signature Keyword</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="57"/>
        <source>会在关键字后插入图片</source>
        <translation>Insert images after keywords</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="58"/>
        <source>原图</source>
        <translation>Original image</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="59"/>
        <source>统计关键字所在页，多关键字用|分隔符</source>
        <translation>Page where statistical keywords are located</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="60"/>
        <source>签章(每页都签)</source>
        <translation>Signature (signed on each page)</translation>
    </message>
    <message>
        <location filename="../src/ui/wordbatchpage/wordbatchpage_texts.cpp" line="61"/>
        <source>签名(关键字后签)</source>
        <translation>Signature (signature after keywords)</translation>
    </message>
</context>
<context>
    <name>WordPicturesPage</name>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage.cpp" line="261"/>
        <source>WORD文件</source>
        <translation>WORD file</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage.cpp" line="263"/>
        <source>Word文件</source>
        <translation>Word file</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage.cpp" line="265"/>
        <source>图片文件夹</source>
        <translation>Picture folder</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="15"/>
        <source>图文选项</source>
        <translation>Image and Text Options</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="16"/>
        <source>Word文档中的图像加水印</source>
        <translation>Watermarking Images in Word Documents</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="17"/>
        <source>文件夹的图像加水印</source>
        <translation>Add watermark to folder images</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="18"/>
        <source>选择文件或者文件夹</source>
        <translation>Select a file or folder</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="20"/>
        <source>请选择WORD文档，支持DOCX或者图片所在文件夹</source>
        <translation>Please select a WORD document that supports DOCX or the folder where the image is located</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="21"/>
        <source>输出文件夹</source>
        <translation>Output folder</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="22"/>
        <source>软件处理后文件所在文件夹</source>
        <translation>The folder where the files are located after software processing</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="23"/>
        <source>处理完成后，打开文件所在文件夹</source>
        <translation>After processing, open the folder where the file is located</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="24"/>
        <source>开始运行</source>
        <translation>Start running</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="30"/>
        <source>水印类型</source>
        <translation>Watermark type</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="31"/>
        <source>文字水印</source>
        <translation>Text</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="32"/>
        <source>签章图片</source>
        <translation>Signature</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="43"/>
        <source>签章图片设置</source>
        <translation>Signature image settings</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="44"/>
        <source>选择图片</source>
        <translation>Select image</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="45"/>
        <source>请选择一张图片做为水印，支持PNG</source>
        <translation>Please select an image as the watermark, supporting PNG</translation>
    </message>
    <message>
        <location filename="../src/ui/wordpicturespage/wordpicturespage_texts.cpp" line="47"/>
        <source>水印位置</source>
        <translation>Watermark position</translation>
    </message>
</context>
<context>
    <name>TextWatermarkGroup</name>
    <message>
        <location filename="../src/ui/pagekit/textwatermarkgroup.cpp" line="114"/>
        <source>文字水印设置</source>
        <translation>Text watermark settings</translation>
    </message>
    <message>
        <location filename="../src/ui/pagekit/textwatermarkgroup.cpp" line="115"/>
        <source>水印文字</source>
        <translation>Watermark Text</translation>
    </message>
    <message>
        <location filename="../src/ui/pagekit/textwatermarkgroup.cpp" line="116"/>
        <source>仅用来XXXX项目投标使用，它用无效</source>
        <translation>Only for XXXX project bidding use, it is invalid</translation>
    </message>
    <message>
        <location filename="../src/ui/pagekit/textwatermarkgroup.cpp" line="117"/>
        <source>请输入要绘制的水印文字</source>
        <translation>Please enter the watermark text to be drawn</translation>
    </message>
    <message>
        <location filename="../src/ui/pagekit/textwatermarkgroup.cpp" line="118"/>
        <source>文字颜色</source>
        <translation>Text color</translation>
    </message>
    <message>
        <location filename="../src/ui/pagekit/textwatermarkgroup.cpp" line="119"/>
        <source>文字字体</source>
        <translation>Text font</translation>
    </message>
    <message>
        <location filename="../src/ui/pagekit/textwatermarkgroup.cpp" line="121"/>
        <source>文字大小</source>
        <translation>Text size</translation>
    </message>
    <message>
        <location filename="../src/ui/pagekit/textwatermarkgroup.cpp" line="122"/>
        <source>旋转角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <location filename="../src/ui/pagekit/textwatermarkgroup.cpp" line="123"/>
        <source>水印行数</source>
        <comment>short</comment>
        <translation>Rows</translation>
    </message>
    <message>
        <location filename="../src/ui/pagekit/textwatermarkgroup.cpp" line="123"/>
        <source>水印行数</source>
        <translation>Watermark Rows</translation>
    </message>
    <message>
        <location filename="../src/ui/pagekit/textwatermarkgroup.cpp" line="125"/>
        <source>默认</source>
        <translation>Default</translation>
    </message>
</context>
</TS>
