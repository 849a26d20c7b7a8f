<?xml version="1.0" encoding="UTF-8"?>
<!-- Top page of the session summary: a frameset of the sheet pages and the tab strip. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:str="http://exslt.org/strings" exclude-result-prefixes="str">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>
  <xsl:param name="filename" select="'report'"/>

  <xsl:template match="/">
    <xsl:variable name="folder" select="concat(str:encode-uri($filename, true()), '_files/')"/>
    <html>
      <head>
        <meta name="Excel Workbook Frameset"/>
        <meta name="ProgId" content="Excel.Sheet"/>
        <meta name="Generator" content="Tallomir"/>
        <link rel="File-List" href="{$folder}filelist.xml"/>
        <link id="shLink" href="{$folder}sheet1.htm"/>
        <xsl:for-each select="ROOT/SESSION/QUESTIONS/question">
          <link id="shLink" href="{$folder}sheet{position() + 1}.htm"/>
        </xsl:for-each>
        <link id="shLink"/>
        <title><xsl:value-of select="concat(ROOT/SESSION/TITLE/@NAME, ' - Summary')"/></title>
      </head>
      <frameset rows="*,39" border="0" width="0" frameborder="no" framespacing="0">
        <frame src="{$folder}sheet1.htm" name="frSheet"/>
        <frame src="{$folder}tabstrip.htm" name="frTabs" marginwidth="0" marginheight="0"/>
        <noframes>
          <body>
            <p>This page uses frames, but your browser doesn't support them.</p>
          </body>
        </noframes>
      </frameset>
    </html>
  </xsl:template>
</xsl:stylesheet>
